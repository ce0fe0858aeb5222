/*
 * Resumes coroutines and makes delayed calls by method name, each tied to a component. An awaiter
 * writes its wait into the coroutine's promise, and step() resumes the handle once ready() finds
 * that wait over. Entries and calls are first marked dead and erased later by compact(), because
 * user code run from these loops can call back into the scheduler. While running_ is set,
 * compact() does nothing, so indices into entries_ stay good across a resume.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <exception>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eng {

void Sequence::promise_type::unhandled_exception() { std::terminate(); }

void Sequence::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
  // Needs the scheduler pointer that start() stores before the first resume.
  const Time& t = p.scheduler->engine().time();
  p.kind = kind;
  p.frame = t.frameCount;
  p.due = kind == WaitKind::RealTime ? t.realtimeSinceStartup + seconds : t.time + seconds;
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (h_) h_.destroy();
}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.h) e.h.destroy();
}

void Scheduler::start(Component& owner, Sequence seq) {
  // Ownership of the coroutine frame passes to the scheduler here; otherwise the destructor of seq
  // would destroy it too.
  Sequence::Handle h = seq.release();
  if (!h) return;
  if (owner.removed()) {
    h.destroy();
    return;
  }
  h.promise().scheduler = this;
  entries_.push_back({&owner, h});
  // An index, not a reference: the resumed body may start more sequences, and push_back can move
  // the entries.
  const std::size_t index = entries_.size() - 1;
  // Runs now up to its first wait, as a step that starts a sequence expects.
  Sequence::Handle outer = running_;
  running_ = h;
  h.resume();
  // Restores the outer handle, so compact() still holds off when this start came from inside
  // another sequence.
  running_ = outer;
  Entry& e = entries_[index];
  if (h.done() || e.dead) {
    h.destroy();
    e.h = {};
    e.dead = true;
  }
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& e : entries_) {
    if (e.owner != &owner || e.dead) continue;
    e.dead = true;
    // The running one is destroyed by whoever resumed it, once it suspends.
    if (e.h && e.h != running_) {
      e.h.destroy();
      e.h = {};
    }
  }
}

int Scheduler::running(const Component& owner) const {
  int n = 0;
  for (const auto& e : entries_) n += e.owner == &owner && !e.dead;
  return n;
}

void Scheduler::invoke(Component& owner, std::string method, float delay) {
  // Checked now for an early warning; step() looks the method up again when the call falls due.
  if (const MethodInfo* m = owner.type().method(method); !m || !m->call0) {
    engine_.log().warning("timed call: " + owner.type().name + " has no step \"" + method + "\"");
    return;
  }
  calls_.push_back({&owner, std::move(method), engine_.time().time + delay});
}

void Scheduler::cancelInvoke(const Component& owner) {
  for (auto& c : calls_)
    if (c.owner == &owner) c.dead = true;
}

bool Scheduler::isInvoking(const Component& owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == &owner && !c.dead; });
}

bool Scheduler::ready(const Sequence::promise_type& p) const {
  const Time& t = engine_.time();
  // Even a zero wait costs a frame: one begun in frame 10 resumes in frame 11 at the earliest.
  if (p.frame >= t.frameCount) return false;
  switch (p.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return t.time >= p.due - 1e-9;
    case WaitKind::RealTime: return t.realtimeSinceStartup >= p.due - 1e-9;
    case WaitKind::None: return true;
  }
  return true;
}

void Scheduler::step() {
  // The count is fixed first: sequences started during this pass have already run to their first
  // wait.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || !entries_[i].h) continue;
    Sequence::Handle h = entries_[i].h;
    if (!ready(h.promise())) continue;
    running_ = h;
    h.resume();
    running_ = {};
    Entry& e = entries_[i];
    if (h.done() || e.dead) {
      h.destroy();
      e.h = {};
      e.dead = true;
    }
  }
  const double now = engine_.time().time;
  const std::size_t m = calls_.size();
  for (std::size_t i = 0; i < m; ++i) {
    if (calls_[i].dead || calls_[i].due > now + 1e-9) continue;
    // Marked before the call, so the method can invoke itself again and isInvoking() no longer
    // counts this one.
    calls_[i].dead = true;
    Component* owner = calls_[i].owner;
    // Copied because a call to invoke() from the method may reallocate calls_.
    const std::string method = calls_[i].method;
    if (owner->removed()) continue;
    if (const MethodInfo* mi = owner->type().method(method); mi && mi->call0) mi->call0(*owner);
  }
  compact();
}

// Reads owner pointers, so it must run before removed components are freed.
void Scheduler::forgetDestroyed() {
  for (auto& e : entries_)
    if (!e.dead && e.owner->removed()) {
      e.dead = true;
      if (e.h) e.h.destroy();
      e.h = {};
    }
  for (auto& c : calls_)
    if (c.owner->removed()) c.dead = true;
  compact();
}

void Scheduler::compact() {
  if (running_) return;  // a sequence is mid-step further up the stack
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

}  // namespace eng
