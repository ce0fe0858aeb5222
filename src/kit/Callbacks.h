#pragma once
// A list of in-code listeners that can be added and removed and are raised in the order added. A
// listener added with an owner component drops out once that component is removed or its object
// destroyed: game code listens through its own component, so a listener never outlives what it
// captured.
//   button.ButtonPressedEvent.add(*this, [this](ToolButton&) { pressed(); });
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Ref.h"

namespace kit {

template <class... Args>
class Callbacks {
 public:
  using Fn = std::function<void(Args...)>;

  // Returns a handle for remove(). Without an owner the listener stays until removed.
  int add(Fn fn) { return add(eng::Ref<eng::Component>(), std::move(fn)); }
  int add(eng::Component& owner, Fn fn) { return add(eng::Ref<eng::Component>(owner), std::move(fn)); }
  void remove(int handle) {
    for (auto& it : items_)
      if (it->id == handle && it->removedAt == kNever) it->removedAt = ++clock_;
    dropRemoved();
  }
  void clear() {
    for (auto& it : items_)
      if (it->removedAt == kNever) it->removedAt = ++clock_;
    dropRemoved();
  }
  bool empty() const { return size() == 0; }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& it : items_) n += it->removedAt == kNever;
    return n;
  }

  // Goes to the listeners present when it began, in the order added, except those whose owner went
  // meanwhile. A listener may add or remove listeners, or raise again: what it adds hears the next
  // raise, what it removes still hears this one. Nothing is copied, so a raise allocates nothing.
  void raise(Args... args) {
    if (items_.empty()) return;
    if (raising_ == 0) std::erase_if(items_, [](const auto& it) { return it->gone(); });
    const std::uint64_t began = ++clock_;
    struct Depth {
      int& n;
      explicit Depth(int& d) : n(d) { ++n; }
      ~Depth() { --n; }
    };
    {
      Depth depth(raising_);
      // By index and through the pointer: listeners added meanwhile may move the list, never an item.
      for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& it = *items_[i];
        if (it.addedAt > began) break;  // added during this raise, as is every one after it
        if (it.removedAt > began && !it.gone()) it.fn(args...);
      }
    }
    dropRemoved();
  }

 private:
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  struct Item {
    int id;
    eng::Ref<eng::Component> owner;
    Fn fn;
    std::uint64_t addedAt, removedAt;  // on the list's clock
    bool gone() const { return owner.objectId() != 0 && !owner; }
  };
  int add(eng::Ref<eng::Component> owner, Fn fn) {
    items_.push_back(std::make_unique<Item>(Item{++lastId_, std::move(owner), std::move(fn), ++clock_, kNever}));
    return lastId_;
  }
  // Removed listeners leave the list once no raise is running through it.
  void dropRemoved() {
    if (raising_ == 0) std::erase_if(items_, [](const auto& it) { return it->removedAt != kNever; });
  }
  std::vector<std::unique_ptr<Item>> items_;
  int lastId_ = 0;
  std::uint64_t clock_ = 0;
  int raising_ = 0;
};

}  // namespace kit
