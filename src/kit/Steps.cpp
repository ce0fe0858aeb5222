/*
 * Turns a controller's step lines into engine tweens and timed calls. The overloads by name and by
 * pointer resolve their object and pass it to the overload taking a reference, which creates the
 * tween. A Step carries that tween, or null when there was no object, through the rest of the
 * line. Successors are registered with the controller as their owner.
 */
#include "kit/Steps.h"

#include "core/SceneLookup.h"
#include "platform/Engine.h"
#include "platform/Sequence.h"

namespace kit {

// Like the other setters, does nothing on a null tween and returns the same Step, so a line can be
// chained without asking whether its object was found.
Step& Step::delay(float seconds) {
  if (tween_) tween_->setDelay(seconds);
  return *this;
}

Step& Step::ease(eng::Ease e) {
  if (tween_) tween_->setEase(e);
  return *this;
}

Step& Step::loops(int count, eng::LoopType type) {
  if (tween_) tween_->setLoops(count, type);
  return *this;
}

// An empty function is not registered, so callers may pass an optional callback straight on.
void Step::then(std::function<void()> next) {
  if (tween_ && next) tween_->onComplete(owner_, std::move(next));
}

// Reached when the dynamic_cast of the owner to the successor's class fails. The type logged is
// the owner's real one; an animation already created still plays, just without a successor.
void wrongOwner(const eng::Component& owner) {
  owner.engine().log().error("step of " + owner.type().name + " names a successor of another class");
}

eng::GameObject* Steps::need(std::string_view name) const { return game::need(owner_.engine(), name); }

namespace {
eng::Tweens& tweens(eng::Component& c) { return c.engine().tweens(); }
}  // namespace

// clang-format off
Step Steps::move(eng::GameObject& o, eng::Vec3 v, float s) { return {owner_, &tweens(owner_).move(o, v, s)}; }
Step Steps::moveLocal(eng::GameObject& o, eng::Vec3 v, float s) { return {owner_, &tweens(owner_).moveLocal(o, v, s)}; }
Step Steps::scale(eng::GameObject& o, eng::Vec3 v, float s) { return {owner_, &tweens(owner_).scale(o, v, s)}; }
Step Steps::rotate(eng::GameObject& o, eng::Vec3 v, float s) { return {owner_, &tweens(owner_).rotate(o, v, s)}; }
Step Steps::rotateLocal(eng::GameObject& o, eng::Vec3 v, float s) { return {owner_, &tweens(owner_).rotateLocal(o, v, s)}; }
Step Steps::rotateAdd(eng::GameObject& o, eng::Vec3 v, float s) { return {owner_, &tweens(owner_).rotateAdd(o, v, s)}; }
Step Steps::color(eng::GameObject& o, eng::Color c, float s) { return {owner_, &tweens(owner_).color(o, c, s)}; }
Step Steps::jumpLocal(eng::GameObject& o, eng::Vec3 v, float power, int jumps, float s) {
  return {owner_, &tweens(owner_).jumpLocal(o, v, power, jumps, s)};
}

// Both macros write one overload per animation kind, so the null check is the same in all of them.
// The name is looked up at the call, before any delay set later on the line: a delayed step
// animates the object that bore the name when the line ran.
#define KIT_STEP_BY_NAME(kind, Value)                                          \
  Step Steps::kind(std::string_view name, Value v, float s) {                 \
    eng::GameObject* o = need(name);                                          \
    return o ? kind(*o, v, s) : Step(owner_, nullptr);                        \
  }
KIT_STEP_BY_NAME(move, eng::Vec3)
KIT_STEP_BY_NAME(moveLocal, eng::Vec3)
KIT_STEP_BY_NAME(scale, eng::Vec3)
KIT_STEP_BY_NAME(rotate, eng::Vec3)
KIT_STEP_BY_NAME(rotateLocal, eng::Vec3)
KIT_STEP_BY_NAME(rotateAdd, eng::Vec3)
KIT_STEP_BY_NAME(color, eng::Color)
#undef KIT_STEP_BY_NAME
#define KIT_STEP_OF_PART(kind, Value)                                          \
  Step Steps::kind(eng::GameObject* o, Value v, float s) {                    \
    return o ? kind(*o, v, s) : Step(owner_, nullptr);                        \
  }
KIT_STEP_OF_PART(move, eng::Vec3)
KIT_STEP_OF_PART(moveLocal, eng::Vec3)
KIT_STEP_OF_PART(scale, eng::Vec3)
KIT_STEP_OF_PART(rotate, eng::Vec3)
KIT_STEP_OF_PART(rotateLocal, eng::Vec3)
KIT_STEP_OF_PART(rotateAdd, eng::Vec3)
KIT_STEP_OF_PART(color, eng::Color)
#undef KIT_STEP_OF_PART
// clang-format on

Step Steps::jumpLocal(eng::GameObject* o, eng::Vec3 v, float power, int jumps, float s) {
  // Written out by hand, as is the overload by name, because the extra power and jumps do not fit
  // the macros' three parameters.
  return o ? jumpLocal(*o, v, power, jumps, s) : Step(owner_, nullptr);
}

Step Steps::jumpLocal(std::string_view name, eng::Vec3 v, float power, int jumps, float s) {
  eng::GameObject* o = need(name);
  return o ? jumpLocal(*o, v, power, jumps, s) : Step(owner_, nullptr);
}

namespace {
// The function is a parameter, so the coroutine frame holds its own copy.
eng::Sequence callAfter(float seconds, std::function<void()> next) {
  co_await eng::wait(seconds);
  next();
}
}  // namespace

// The wait runs as a sequence of the controller, which ties the call to its life. An empty `next`
// starts none, so callAfter can call it unchecked.
void Steps::after(float seconds, std::function<void()> next) {
  if (next) owner_.startSequence(callAfter(seconds, std::move(next)));
}

}  // namespace kit
