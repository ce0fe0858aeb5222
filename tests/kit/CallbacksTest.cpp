// Listeners added with an owner drop out when the owner goes, even during a raise; listeners added or
// removed during a raise hear the next one, not this; a steady raise allocates nothing.
#include <gtest/gtest.h>

#include "kit/Callbacks.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "support/Allocations.h"

using namespace eng;

namespace {

TEST(CallbacksTest, AListenerWhoseOwnerWentIsNotCalled) {
  Engine e{{}};
  GameObject& a = e.createObject("a");
  GameObject& b = e.createObject("b");
  Component& ownerA = a.addComponent<BoxCollider>();
  Component& ownerB = b.addComponent<BoxCollider>();
  kit::Callbacks<int> event;
  std::vector<std::string> heard;
  event.add(ownerA, [&](int n) { heard.push_back("a" + std::to_string(n)); });
  // This one destroys b's object while the raise is under way: b's own listener must not run.
  event.add([&](int n) {
    heard.push_back("free" + std::to_string(n));
    if (n == 1) e.destroy(b);
  });
  event.add(ownerB, [&](int n) { heard.push_back("b" + std::to_string(n)); });
  event.raise(1);
  e.destroy(ownerA);  // a component removed, its object stays
  e.frame(1.f / 60);  // and the memory goes
  event.raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "free1", "free2"}));
  EXPECT_EQ(event.size(), 1u) << "the gone owners' listeners were dropped";
}

TEST(CallbacksTest, ARaiseGoesToTheListenersPresentWhenItBegan) {
  kit::Callbacks<int> event;
  std::vector<std::string> heard;
  int late = 0, second = 0;
  // "first" adds a listener and removes "second" during the first raise, then raises again inside it.
  event.add([&](int n) {
    heard.push_back("first" + std::to_string(n));
    if (n != 1) return;
    late = event.add([&](int m) { heard.push_back("late" + std::to_string(m)); });
    event.remove(second);
    event.raise(2);
  });
  second = event.add([&](int n) { heard.push_back("second" + std::to_string(n)); });
  event.raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first1", "first2", "late2", "second1"}))
      << "the inner raise began after the change; the outer one keeps its listeners";
  EXPECT_EQ(event.size(), 2u);
  heard.clear();
  event.remove(late);
  event.raise(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"first3"}));
}

TEST(CallbacksTest, ASteadyRaiseAllocatesNothing) {
  if (!test::allocationsCounted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  Engine e{{}};
  Component& owner = e.createObject("owner").addComponent<BoxCollider>();
  kit::Callbacks<> event;
  int calls = 0;
  for (int i = 0; i < 4; ++i) event.add(owner, [&] { ++calls; });
  event.raise();
  test::CountAllocations count;
  for (int i = 0; i < 10; ++i) event.raise();
  EXPECT_EQ(count.made(), 0);
  EXPECT_EQ(calls, 44);
}

}  // namespace
