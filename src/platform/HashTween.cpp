/*
 * Animates an object's position, scale, rotation or sprite alpha from a bag of named arguments
 * whose keys match in any letter case. Each request becomes an entry in one list and stays idle
 * for its delay; begin then reads the start value, works out the end and duration, and retires
 * older entries for the same property. Each advance adds the frame time, writes the eased value to
 * the target and, when a tween that does not loop ends, sends its completion message. Entries hold
 * plain pointers to objects, so forgetDestroyed has to run before destroyed objects are freed.
 */
#include "platform/HashTween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/Ease.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace eng {

namespace {

constexpr double kEps = 1e-6;  // as for tweens: 60 frames of 1/60 s reach one second

bool sameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An angle brought into [-180, 180).
float wrap180(float a) {
  a = std::fmod(a + 180.f, 360.f);
  if (a < 0) a += 360.f;
  return a - 180.f;
}

// The turn from `from` to a rotateTo target on one axis (see the header for the rule).
float turnTo(float from, float target) {
  // Other targets take the shorter way: from 170 to -170 the difference of -340 wraps to 20, so
  // the end value is 190. From 0, a target of 720 makes two full turns, while 360 itself wraps to
  // no turn at all.
  if (std::fabs(target) > 360.f) return target - from;  // a winding: turn exactly to that value
  return wrap180(target - from);
}

// Euler angles as read from a rotation ([0, 360)) brought into (-180, 180].
Vec3 signedAngles(Vec3 a) {
  for (int i = 0; i < 3; ++i)
    if (a[i] > 180.f) a[i] -= 360.f;
  return a;
}

float easedAt(Ease e, float p) {
  // The ends bypass the curve, so they give exactly 0 and 1 whatever evaluate would return there.
  if (p <= 0) return 0;
  if (p >= 1) return 1;
  return evaluate(e, p);
}

enum class Prop { Position, Scale, Rotation, Alpha };
enum class Mode { To, By };
enum class Loop { None, Restart, PingPong };

}  // namespace

// ---- Arguments -----------------------------------------------------------------------------------

HashArgs& HashArgs::set(std::string key, HashValue v) {
  for (auto& [k, value] : items_)
    if (sameKey(k, key)) {
      value = std::move(v);
      return *this;
    }
  items_.emplace_back(std::move(key), std::move(v));
  return *this;
}

const HashValue* HashArgs::get(std::string_view key) const {
  // From the back: of two spellings of one argument, the later one counts.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (sameKey(it->first, key)) return &it->second;
  return nullptr;
}

float HashArgs::number(std::string_view key, float fallback) const {
  const HashValue* v = get(key);
  if (!v) return fallback;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* d = std::get_if<double>(v)) return static_cast<float>(*d);
  if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(v)) return *b ? 1.f : 0.f;
  return fallback;
}

bool HashArgs::flag(std::string_view key, bool fallback) const {
  const HashValue* v = get(key);
  if (!v) return fallback;
  if (auto* b = std::get_if<bool>(v)) return *b;
  // Text other than "true" means false, not the fallback: "yes" turns the flag off.
  if (auto* s = std::get_if<std::string>(v)) return sameKey(*s, "true");
  if (std::holds_alternative<int>(*v) || std::holds_alternative<float>(*v) || std::holds_alternative<double>(*v))
    return number(key, 0) != 0;
  return fallback;
}

std::string HashArgs::text(std::string_view key, std::string fallback) const {
  const HashValue* v = get(key);
  if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
  return fallback;
}

Vec3 HashArgs::vec(std::string_view key, Vec3 fallback) const {
  const HashValue* v = get(key);
  if (auto* p = v ? std::get_if<Vec3>(v) : nullptr) return *p;
  return fallback;
}

GameObject* HashArgs::object(std::string_view key) const {
  const HashValue* v = get(key);
  if (auto* p = v ? std::get_if<GameObject*>(v) : nullptr) return *p;
  return nullptr;
}

// ---- Tweens --------------------------------------------------------------------------------------

namespace {

struct HashTween {
  GameObject* target = nullptr;
  Prop prop = Prop::Position;
  Mode mode = Mode::To;
  bool local = false;
  Vec3 amount{0.f};                      // target or relative amount, per axis
  bool given[3] = {false, false, false};  // axes named by the arguments
  float time = 1;
  float speed = 0;  // > 0: the duration comes from the distance
  float delay = 0;
  Ease ease = Ease::OutExpo;
  Loop loop = Loop::None;
  std::string onComplete;
  GameObject* completeTarget = nullptr;
  std::uint64_t order = 0;  // creation order, for the replacement rule

  double elapsed = 0;
  bool started = false;
  bool dead = false;
  Vec3 from{0.f}, to{0.f};
  float duration = 0;
};

}  // namespace

struct HashTweens::Impl {
  std::vector<std::unique_ptr<HashTween>> list;
  std::uint64_t nextOrder = 0;

  HashTween& add(Engine& engine, GameObject& o, Prop prop, Mode mode, const HashArgs& args);
  void begin(HashTween& t);
  void step(HashTween& t, float dt);
  void apply(HashTween& t, float e);
  void finish(HashTween& t);
};

namespace {

void readAxes(HashTween& t, const HashArgs& args, std::string_view vectorKey) {
  // The vector is read first so that single axes can override it: position (1, 2, 3) with y 5
  // gives (1, 5, 3).
  if (args.has(vectorKey)) {
    t.amount = args.vec(vectorKey, Vec3(0.f));
    t.given[0] = t.given[1] = t.given[2] = true;
  }
  const char* names[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i)
    if (args.has(names[i])) {
      t.amount[i] = args.number(names[i], 0);
      t.given[i] = true;
    }
}

Ease readEase(const HashArgs& args, Log& log, const GameObject& o) {
  if (!args.has("easetype")) return Ease::OutExpo;
  const std::string name = args.text("easetype", "");
  if (auto e = easeFromName(name)) return *e;
  log.warning("hash tween on \"" + o.name + "\": unknown easeType \"" + name + "\", running linear");
  return Ease::Linear;
}

Loop readLoop(const HashArgs& args, Log& log, const GameObject& o) {
  if (!args.has("looptype")) return Loop::None;
  const std::string name = args.text("looptype", "");
  if (sameKey(name, "none")) return Loop::None;
  if (sameKey(name, "loop")) return Loop::Restart;
  if (sameKey(name, "pingpong")) return Loop::PingPong;
  log.warning("hash tween on \"" + o.name + "\": unknown loopType \"" + name + "\", running once");
  return Loop::None;
}

}  // namespace

HashTween& HashTweens::Impl::add(Engine& engine, GameObject& o, Prop prop, Mode mode, const HashArgs& args) {
  auto up = std::make_unique<HashTween>();
  HashTween& t = *up;
  t.target = &o;
  t.prop = prop;
  t.mode = mode;
  t.local = args.flag("islocal", false);
  t.delay = std::max(args.number("delay", 0), 0.f);
  t.time = std::max(args.number("time", 1), 0.f);
  if (args.has("speed")) {
    t.speed = args.number("speed", 0);
    if (t.speed <= 0) {
      engine.log().warning("hash tween on \"" + o.name + "\": speed must be above 0, using time");
      t.speed = 0;
    }
  }
  t.ease = readEase(args, engine.log(), o);
  t.loop = readLoop(args, engine.log(), o);
  t.onComplete = args.text("oncomplete", "");
  t.completeTarget = args.object("oncompletetarget");
  if (!t.completeTarget) t.completeTarget = &o;
  t.order = nextOrder++;
  list.push_back(std::move(up));
  return t;
}

// Runs at the end of the delay, not at creation, so the start value is where the target is by
// then. Older entries for the same property are retired here without a completion message, even if
// they are still waiting out their delay; local and world versions count as one property.
void HashTweens::Impl::begin(HashTween& t) {
  Transform& tr = t.target->transform;
  switch (t.prop) {
    case Prop::Position: t.from = t.local ? tr.localPosition : tr.position(); break;
    case Prop::Scale: t.from = tr.localScale; break;
    case Prop::Rotation: t.from = signedAngles(t.local ? tr.localEulerAngles() : tr.eulerAngles()); break;
    case Prop::Alpha: {
      const auto* sprite = t.target->getComponent<SpriteRenderer>();
      t.from = Vec3(sprite ? sprite->color.a : 1.f, 0, 0);
      if (!sprite) t.given[0] = false;  // nothing to fade
      break;
    }
  }
  t.to = t.from;
  for (int i = 0; i < 3; ++i) {
    const float a = t.amount[i];
    if (t.mode == Mode::To) {
      // An unnamed axis keeps its end equal to its start, so the tween holds it at the starting
      // value while it runs.
      if (!t.given[i]) continue;
      t.to[i] = t.prop == Prop::Rotation ? t.from[i] + turnTo(t.from[i], a) : a;
    } else if (t.prop == Prop::Scale) {
      // The amount is a factor: scale 2 by 1.5 ends at 3. An unnamed axis must be skipped, because
      // its amount of 0 would shrink it to nothing.
      if (t.given[i]) t.to[i] = t.from[i] * a;
    } else {
      // An unnamed axis needs no check here, since adding its amount of 0 changes nothing.
      // Rotation is not wrapped, so 720 degrees makes two turns.
      t.to[i] = t.from[i] + a;
    }
  }
  float distance = 0;
  if (t.prop == Prop::Rotation) {
    // Rotation is paced by its largest axis: 90 and 30 degrees at speed 45 take 2 seconds. The
    // other properties use the straight distance, so a move of (3, 4, 0) at speed 10 takes 0.5
    // seconds.
    for (int i = 0; i < 3; ++i) distance = std::max(distance, std::fabs(t.to[i] - t.from[i]));
  } else {
    distance = glm::length(t.to - t.from);
  }
  t.duration = t.speed > 0 ? distance / t.speed : t.time;

  // One tween per property: the newest started one takes over from the older ones.
  for (auto& u : list)
    if (u.get() != &t && !u->dead && u->target == t.target && u->prop == t.prop && u->order < t.order)
      u->dead = true;
  t.started = true;
}

void HashTweens::Impl::apply(HashTween& t, float e) {
  const Vec3 v = t.from * (1 - e) + t.to * e;  // exact at both ends
  Transform& tr = t.target->transform;
  switch (t.prop) {
    case Prop::Position:
      if (t.local) tr.localPosition = v;
      else tr.setPosition(v);
      break;
    case Prop::Scale: tr.localScale = v; break;
    case Prop::Rotation:
      if (t.local) tr.setLocalEulerAngles(v);
      else tr.setEulerAngles(v);
      break;
    case Prop::Alpha:
      if (auto* sprite = t.target->getComponent<SpriteRenderer>(); sprite && t.given[0]) sprite->color.a = v.x;
      break;
  }
}

void HashTweens::Impl::finish(HashTween& t) {
  apply(t, 1);
  // Marked dead before the message goes out, so a handler that calls count or size no longer sees
  // this tween.
  t.dead = true;
  if (t.onComplete.empty() || !t.completeTarget || t.completeTarget->destroyed()) return;
  const std::string method = t.onComplete;  // the handler may start tweens and grow the list
  t.completeTarget->sendMessage(method);
}

void HashTweens::Impl::step(HashTween& t, float dt) {
  if (t.dead) return;
  if (t.target->destroyed()) {
    t.dead = true;
    return;
  }
  t.elapsed += dt;
  if (t.elapsed + kEps < t.delay) return;
  if (!t.started) begin(t);
  if (t.dead) return;
  // Time past the delay counts: with delay 0.5 and elapsed 0.52, run is 0.02. The tolerance above
  // lets a tween begin slightly early, which would make run negative without the max.
  const double run = std::max(0.0, t.elapsed - t.delay);
  if (t.loop == Loop::None && run + kEps >= t.duration) {
    finish(t);
    return;
  }
  if (t.duration <= 0) {  // a zero-length loop holds its end
    apply(t, 1);
    return;
  }
  // With duration 2 and run 2.5, one leg is complete and p is 0.25. PingPong plays odd legs
  // backwards, so it reads the curve at 0.75, while Restart reads it at 0.25. When the tolerance
  // counts a leg as done a little early, p would fall below 0, hence the clamp.
  const double legs = std::floor((run + kEps) / t.duration);
  const float p = std::clamp(static_cast<float>((run - legs * t.duration) / t.duration), 0.f, 1.f);
  const bool back = t.loop == Loop::PingPong && std::fmod(legs, 2.0) == 1.0;
  apply(t, easedAt(t.ease, back ? 1 - p : p));
}

// ---- Facility ------------------------------------------------------------------------------------

HashTweens::HashTweens(Engine& engine) : engine_(engine), impl_(new Impl) {}
HashTweens::~HashTweens() { delete impl_; }

void HashTweens::moveTo(GameObject& o, const HashArgs& args) {
  // The entry is already in the list when its axes are filled in through the returned reference,
  // which stays valid because the list holds pointers. No step runs in between, so begin sees the
  // axes complete.
  readAxes(impl_->add(engine_, o, Prop::Position, Mode::To, args), args, "position");
}

void HashTweens::moveBy(GameObject& o, const HashArgs& args) {
  readAxes(impl_->add(engine_, o, Prop::Position, Mode::By, args), args, "amount");
}

void HashTweens::scaleTo(GameObject& o, const HashArgs& args) {
  readAxes(impl_->add(engine_, o, Prop::Scale, Mode::To, args), args, "scale");
}

void HashTweens::scaleBy(GameObject& o, const HashArgs& args) {
  readAxes(impl_->add(engine_, o, Prop::Scale, Mode::By, args), args, "amount");
}

void HashTweens::rotateTo(GameObject& o, const HashArgs& args) {
  readAxes(impl_->add(engine_, o, Prop::Rotation, Mode::To, args), args, "rotation");
}

void HashTweens::rotateBy(GameObject& o, const HashArgs& args) {
  readAxes(impl_->add(engine_, o, Prop::Rotation, Mode::By, args), args, "amount");
}

void HashTweens::fadeTo(GameObject& o, const HashArgs& args) {
  HashTween& t = impl_->add(engine_, o, Prop::Alpha, Mode::To, args);
  // If several are present, the last in this order wins, so alpha beats amount and a. With none,
  // the sprite's alpha is left alone, but the tween still runs.
  for (const char* key : {"a", "amount", "alpha"})
    if (args.has(key)) {
      t.amount.x = args.number(key, 1);
      t.given[0] = true;
    }
}

void HashTweens::stop(GameObject& o) {
  // Entries are only marked, because a handler may call this while advance is walking the list.
  // The target stays where it is and no completion message is sent.
  for (auto& t : impl_->list)
    if (t->target == &o) t->dead = true;
}

int HashTweens::count(const GameObject& o) const {
  int n = 0;
  for (const auto& t : impl_->list) n += t->target == &o && !t->dead && !o.destroyed();
  return n;
}

std::size_t HashTweens::size() const {
  return static_cast<std::size_t>(std::count_if(impl_->list.begin(), impl_->list.end(), [](const auto& t) {
    return !t->dead && !t->target->destroyed();
  }));
}

void HashTweens::advance(float dt) {
  // As for tweens: handlers may add (next frame), stop or destroy; nothing is freed until below.
  auto& list = impl_->list;
  const std::size_t n = list.size();
  // Indexed because a handler may add an entry and reallocate the list; the tween being stepped
  // stays put behind its pointer.
  for (std::size_t i = 0; i < n; ++i) impl_->step(*list[i], dt);
  std::erase_if(list, [](const std::unique_ptr<HashTween>& t) { return t->dead; });
}

void HashTweens::forgetDestroyed() {
  for (auto& t : impl_->list) {
    if (t->target->destroyed()) t->dead = true;
    // Cleared so that finish later sends nothing instead of reading a freed object; the tween
    // itself runs on.
    if (t->completeTarget && t->completeTarget->destroyed()) t->completeTarget = nullptr;
  }
  // Entries are freed at once, so this must not be called from a handler during advance, which
  // still indexes the list up to its earlier size.
  std::erase_if(impl_->list, [](const std::unique_ptr<HashTween>& t) { return t->dead; });
}

}  // namespace eng
