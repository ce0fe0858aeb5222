#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//   Sequence Foo::blink() { for (;;) { show(); co_await wait(0.5f); hide(); co_await nextFrame; } }
//   startSequence(blink());
// A started sequence runs at once up to its first wait, then resumes in the frame phase for timed
// sequences. It ends by itself, when its component stops all its sequences, or with its object.
#include <coroutine>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Component;
class Scheduler;

enum class WaitKind { None, NextFrame, GameTime, RealTime };

struct Wait {
  float seconds = 0;
  bool realtime = false;
};
inline Wait wait(float seconds) { return {seconds, false}; }
inline Wait waitRealtime(float seconds) { return {seconds, true}; }
struct NextFrame {};
inline constexpr NextFrame nextFrame{};

class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    WaitKind kind = WaitKind::None;
    double due = 0;          // game or real time at which the wait ends
    std::int64_t frame = 0;  // frame in which the wait began: never resumed in that same frame

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      promise_type& p;
      WaitKind kind;
      float seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(Wait w) { return {*this, w.realtime ? WaitKind::RealTime : WaitKind::GameTime, w.seconds}; }
    Awaiter await_transform(NextFrame) { return {*this, WaitKind::NextFrame, 0}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();

  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_{};
};

// Runs the sequences and the timed calls of one engine.
class Engine;
class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();

  void start(Component& owner, Sequence seq);
  void stopAll(const Component& owner);
  int running(const Component& owner) const;

  void invoke(Component& owner, std::string method, float delay);
  void cancelInvoke(const Component& owner);
  bool isInvoking(const Component& owner) const;

  // Frame phase: resume due sequences, then make due timed calls.
  void step();
  // End of frame: drop what belonged to destroyed components.
  void forgetDestroyed();

  Engine& engine() { return engine_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Component* owner;
    Sequence::Handle h;
    bool dead = false;
  };
  struct Call {
    Component* owner;
    std::string method;
    double due;
    bool dead = false;
  };
  bool ready(const Sequence::promise_type& p) const;
  void compact();

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<Call> calls_;
  Sequence::Handle running_{};
};

}  // namespace eng
