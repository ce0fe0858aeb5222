#pragma once
// Callbacks handed over to the main thread. Any thread may post; the main thread delivers them, in the
// order they were posted, at one fixed point of the frame. This is the only lock in the ad layer: the
// game code behind the callbacks runs on the main thread and locks nothing.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
 public:
  // Any thread.
  void post(std::function<void()> fn);
  // Main thread: runs what was posted before this call. Callbacks posted while it runs wait for the
  // next delivery, so a callback that posts another can never keep a frame busy.
  std::size_t deliver();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
};

}  // namespace eng
