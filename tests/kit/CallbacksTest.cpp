// Listeners added with an owner drop out when the owner goes, even during a raise.
#include <gtest/gtest.h>

#include "kit/Callbacks.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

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

}  // namespace
