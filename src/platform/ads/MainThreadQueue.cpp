#include "platform/ads/MainThreadQueue.h"

namespace eng {

void MainThreadQueue::post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::deliver() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(items_);
  }
  // Run outside the lock: a callback may post again.
  for (auto& fn : batch) fn();
  return batch.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace eng
