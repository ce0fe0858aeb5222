#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace eng {

namespace {

// Loop ends that fall within this of the clock count as reached: 60 frames of 1/60 s are one second.
constexpr double kEps = 1e-6;

// Exact 0 and 1 at the ends of a loop, so a tween lands exactly on its target.
float easedAt(Ease e, float p) {
  if (p <= 0) return 0;
  if (p >= 1) return 1;
  return evaluate(e, p);
}

// a at t = 0, b at t = 1, exactly.
Vec4 lerp(const Vec4& a, const Vec4& b, float t) { return a * (1 - t) + b * t; }

// Whole turns removed per axis: the same orientation, and no precision lost to big spins.
Vec3 foldTurns(Vec3 d) { return {std::fmod(d.x, 360.f), std::fmod(d.y, 360.f), std::fmod(d.z, 360.f)}; }

}  // namespace

// ---- Tween set-up --------------------------------------------------------------------------------

Tween& Tween::setDelay(float seconds) {
  delay = std::max(seconds, 0.f);
  return *this;
}

Tween& Tween::setEase(Ease e) {
  ease = e;
  return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
  loops = count < 0 ? -1 : std::max(count, 1);
  loopType = type;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  owner = nullptr;
  complete = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(Component& o, std::function<void()> fn) {
  owner = &o;
  complete = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(Component& o, std::string method) {
  const MethodInfo* m = o.type().method(method);
  if (!m || !m->call0)
    o.engine().log().warning("tween completion: " + o.type().name + " has no step \"" + method + "\"");
  Component* c = &o;
  return onComplete(o, [c, method = std::move(method)] {
    if (const MethodInfo* mi = c->type().method(method); mi && mi->call0) mi->call0(*c);
  });
}

// ---- Factories -----------------------------------------------------------------------------------

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

Tween& Tweens::add(GameObject& o, TweenKind k, Vec4 to, float duration) {
  tweens_.push_back(std::make_unique<Tween>());
  Tween& t = *tweens_.back();
  t.target_ = &o;
  t.kind_ = k;
  t.to = to;
  t.duration = std::max(duration, 0.f);
  return t;
}

Tween& Tweens::move(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::Move, Vec4(v, 0), d); }
Tween& Tweens::moveLocal(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::MoveLocal, Vec4(v, 0), d); }
Tween& Tweens::scale(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::Scale, Vec4(v, 0), d); }
Tween& Tweens::rotate(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::Rotate, Vec4(v, 0), d); }
Tween& Tweens::rotateLocal(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::RotateLocal, Vec4(v, 0), d); }
Tween& Tweens::rotateAdd(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::RotateAdd, Vec4(v, 0), d); }
Tween& Tweens::color(GameObject& o, Color c, float d) { return add(o, TweenKind::Color, c, d); }

Tween& Tweens::jumpLocal(GameObject& o, Vec3 v, float power, int jumps, float d) {
  Tween& t = add(o, TweenKind::JumpLocal, Vec4(v, 0), d);
  t.jumpPower = power;
  t.jumps = std::max(jumps, 0);
  return t;
}

// ---- Per object ----------------------------------------------------------------------------------

void Tweens::pause(GameObject& o) {
  for (auto& t : tweens_)
    if (t->target_ == &o && !t->dead_) t->paused_ = true;
}

void Tweens::restart(GameObject& o) {
  for (auto& up : tweens_) {
    Tween& t = *up;
    if (t.target_ != &o || t.dead_ || o.destroyed()) continue;
    t.paused_ = false;
    t.elapsed = 0;
    t.loopIndex = 0;
    if (!t.started) continue;  // still in its first delay: it captures its start values later
    t.from = t.startFrom;
    t.to = t.startTo;
    t.fromRot = t.startFromRot;
    t.toRot = t.startToRot;
    apply(t, 0);  // back at the start while the delay runs again
  }
}

void Tweens::kill(GameObject& o) {
  for (auto& t : tweens_)
    if (t->target_ == &o) t->dead_ = true;
}

int Tweens::count(const GameObject& o) const {
  int n = 0;
  for (const auto& t : tweens_) n += t->target_ == &o && !t->dead_ && !o.destroyed();
  return n;
}

std::size_t Tweens::size() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->dead_ && !t->target_->destroyed();
  }));
}

// ---- Frame ---------------------------------------------------------------------------------------

void Tweens::advance(float dt) {
  // Index loop over the tweens that existed when the phase began: completions may add tweens (they
  // start next frame), kill tweens, destroy objects or ask for a scene; nothing is freed until below.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) step(*tweens_[i], dt);
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->dead_; });
}

void Tweens::forgetDestroyed() {
  for (auto& t : tweens_) {
    if (t->target_->destroyed()) t->dead_ = true;
    if (t->owner && t->owner->removed()) {
      t->owner = nullptr;
      t->complete = nullptr;  // the step belonged to a component that is gone
    }
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->dead_; });
}

void Tweens::step(Tween& t, float dt) {
  if (t.dead_ || t.paused_) return;
  if (t.target_->destroyed()) {
    t.dead_ = true;
    return;
  }
  t.elapsed += dt;
  if (t.elapsed + kEps < t.delay) return;
  if (!t.started) begin(t);
  const double run = std::max(0.0, t.elapsed - t.delay);
  if (t.duration <= 0) {
    if (t.loops < 0) {
      apply(t, 1);  // an endless zero-length tween holds its end value
      return;
    }
    while (t.loopIndex + 1 < t.loops) nextLoop(t);
    finish(t);
    return;
  }
  for (;;) {
    const double loopEnd = (t.loopIndex + 1) * static_cast<double>(t.duration);
    if (run + kEps < loopEnd) break;
    if (t.loops >= 0 && t.loopIndex + 1 >= t.loops) {
      finish(t);
      return;
    }
    nextLoop(t);
  }
  apply(t, static_cast<float>((run - t.loopIndex * static_cast<double>(t.duration)) / t.duration));
}

void Tweens::begin(Tween& t) {
  Transform& tr = t.target_->transform;
  switch (t.kind_) {
    case TweenKind::Move: t.from = Vec4(tr.position(), 0); break;
    case TweenKind::MoveLocal:
    case TweenKind::JumpLocal: t.from = Vec4(tr.localPosition, 0); break;
    case TweenKind::Scale: t.from = Vec4(tr.localScale, 0); break;
    case TweenKind::Rotate:
    case TweenKind::RotateLocal: {
      t.fromRot = t.kind_ == TweenKind::Rotate ? tr.rotation() : tr.localRotation;
      t.toRot = quatFromEuler(Vec3(t.to));
      // The shortest arc: q and -q are the same orientation, take the one with the smaller turn.
      Quat d = glm::normalize(t.toRot * glm::inverse(t.fromRot));
      if (d.w < 0) d = -d;
      const Vec3 v(d.x, d.y, d.z);
      const float len = glm::length(v);
      t.angle = len > 1e-7f ? 2 * std::atan2(len, d.w) : 0.f;
      t.axis = len > 1e-7f ? v / len : Vec3(0, 0, 1);
      break;
    }
    case TweenKind::RotateAdd:
      t.fromRot = tr.localRotation;
      t.toRot = t.fromRot * quatFromEuler(foldTurns(Vec3(t.to)));
      break;
    case TweenKind::Color: {
      const auto* sprite = t.target_->getComponent<SpriteRenderer>();
      t.from = sprite ? sprite->color : t.to;
      break;
    }
  }
  t.startFrom = t.from;
  t.startTo = t.to;
  t.startFromRot = t.fromRot;
  t.startToRot = t.toRot;
  t.started = true;
}

void Tweens::nextLoop(Tween& t) {
  t.loopIndex += 1;
  if (t.loopType != LoopType::Incremental) return;
  switch (t.kind_) {
    case TweenKind::Rotate:
    case TweenKind::RotateLocal:
      t.fromRot = t.toRot;
      t.toRot = glm::normalize(glm::angleAxis(t.angle, t.axis) * t.toRot);
      break;
    case TweenKind::RotateAdd:  // `to` is the turn per loop, it stays
      t.fromRot = t.toRot;
      t.toRot = glm::normalize(t.toRot * quatFromEuler(foldTurns(Vec3(t.to))));
      break;
    default: {
      const Vec4 d = t.to - t.from;
      t.from = t.to;
      t.to += d;
      break;
    }
  }
}

void Tweens::finish(Tween& t) {
  apply(t, 1);
  t.dead_ = true;
  // Taken out first: the step may start, kill or restart tweens, this one included.
  std::function<void()> fn = std::move(t.complete);
  t.complete = nullptr;
  if (fn && (!t.owner || !t.owner->removed())) fn();
}

void Tweens::apply(Tween& t, float p) {
  const bool backwards = t.loopType == LoopType::Yoyo && t.loopIndex % 2 == 1;
  const float e = easedAt(t.ease, backwards ? 1 - p : p);
  Transform& tr = t.target_->transform;
  switch (t.kind_) {
    case TweenKind::Move: tr.setPosition(Vec3(lerp(t.from, t.to, e))); break;
    case TweenKind::MoveLocal: tr.localPosition = Vec3(lerp(t.from, t.to, e)); break;
    case TweenKind::Scale: tr.localScale = Vec3(lerp(t.from, t.to, e)); break;
    case TweenKind::JumpLocal: {
      Vec3 pos(lerp(t.from, t.to, e));
      if (t.jumps > 0) {
        const float phase = e * static_cast<float>(t.jumps);
        const float k = phase - std::floor(phase);
        pos.y += t.jumpPower * 4 * k * (1 - k);  // one parabola per jump, `jumpPower` high
      }
      tr.localPosition = pos;
      break;
    }
    case TweenKind::Rotate:
    case TweenKind::RotateLocal: {
      // Exact ends; in between (and past the ends, for eases that overshoot) along the arc.
      const Quat r = e == 1.f   ? t.toRot
                     : e == 0.f ? t.fromRot
                                : glm::normalize(glm::angleAxis(t.angle * e, t.axis) * t.fromRot);
      if (t.kind_ == TweenKind::Rotate) tr.setRotation(r);
      else tr.localRotation = r;
      break;
    }
    case TweenKind::RotateAdd:
      tr.localRotation = e == 1.f   ? t.toRot
                         : e == 0.f ? t.fromRot
                                    : glm::normalize(t.fromRot * quatFromEuler(foldTurns(Vec3(t.to) * e)));
      break;
    case TweenKind::Color:
      if (auto* sprite = t.target_->getComponent<SpriteRenderer>()) sprite->color = lerp(t.from, t.to, e);
      break;
  }
}

}  // namespace eng
