#pragma once
// A list of in-code listeners that can be added and removed and are raised in the order added. A
// listener added with an owner component drops out once that component is removed or its object
// destroyed: game code listens through its own component, so a listener never outlives what it
// captured.
//   button.ButtonPressedEvent.add(*this, [this](ToolButton&) { pressed(); });
#include <functional>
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
    std::erase_if(items_, [handle](const Item& it) { return it.id == handle; });
  }
  void clear() { items_.clear(); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }

  void raise(Args... args) {
    if (items_.empty()) return;
    std::erase_if(items_, [](const Item& it) { return it.gone(); });
    // A listener may add or remove listeners; this raise goes to the ones present when it began,
    // except those whose owner went meanwhile.
    const auto copy = items_;
    for (const auto& it : copy)
      if (!it.gone()) it.fn(args...);
  }

 private:
  struct Item {
    int id;
    eng::Ref<eng::Component> owner;
    Fn fn;
    bool gone() const { return owner.objectId() != 0 && !owner; }
  };
  int add(eng::Ref<eng::Component> owner, Fn fn) {
    items_.push_back({++lastId_, std::move(owner), std::move(fn)});
    return lastId_;
  }
  std::vector<Item> items_;
  int lastId_ = 0;
};

}  // namespace kit
