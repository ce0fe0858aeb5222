#pragma once
// A list of in-code listeners that can be added and removed and are raised in the order added.
#include <functional>
#include <utility>
#include <vector>

namespace kit {

template <class... Args>
class Callbacks {
 public:
  using Fn = std::function<void(Args...)>;

  // Returns a handle for remove().
  int add(Fn fn) {
    items_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void remove(int handle) {
    std::erase_if(items_, [handle](const auto& it) { return it.first == handle; });
  }
  void clear() { items_.clear(); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }

  void raise(Args... args) const {
    if (items_.empty()) return;
    // A listener may add or remove listeners; this raise goes to the ones present when it began.
    const auto copy = items_;
    for (const auto& it : copy) it.second(args...);
  }

 private:
  std::vector<std::pair<int, Fn>> items_;
  int lastId_ = 0;
};

}  // namespace kit
