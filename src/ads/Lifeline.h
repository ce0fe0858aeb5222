#pragma once
// The ad layer keeps callbacks longer than the components that hand them over live (a scene change, a
// duplicate that destroys itself). A component cuts its lifeline when it goes; the callbacks it bound
// then do nothing instead of reaching a destroyed object.
#include <memory>
#include <utility>

class Lifeline {
 public:
  template <class F>
  auto bind(F fn) const {
    return [alive = std::weak_ptr<int>(token_), fn = std::move(fn)](auto&&... args) {
      if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }
  void cut() { token_.reset(); }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};
