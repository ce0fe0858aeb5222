/*
 * Finds a scene object by name and either starts a hash tween on it or writes the new value at
 * once. Each animating method builds a list of named arguments and passes it to startTween() with
 * a pointer to the facility's method. startTween() adds the completion pair and makes the call on
 * the object's own engine. The methods differ mainly in the keys they set: time or speed, islocal
 * or not, looptype or not. When the lookup gives null, nothing is started or changed.
 */
#include "kit/TweenShortcuts.h"

#include "core/SceneLookup.h"
#include "platform/Engine.h"
#include "platform/HashTween.h"
#include "platform/Sprite.h"

using eng::HashArgs;
using std::string;

ENG_REFLECT(TweenShortcuts) {}

namespace {
using Kind = void (eng::HashTweens::*)(eng::GameObject&, const HashArgs&);

// The completion pair, left out when not given so that the facility's defaults apply.
HashArgs& completion(HashArgs& a, std::string_view func, eng::GameObject* obj) {
  // Copied into a string because the tween reads the name later, when the caller's view may no
  // longer be valid.
  if (!func.empty()) a.set("oncomplete", string(func));
  // The two keys are independent: a method name without a target object is passed on alone.
  if (obj) a.set("oncompletetarget", obj);
  return a;
}

// Starts one hash tween of this kind on `o`, when the name found it.
void startTween(eng::GameObject* o, Kind kind, std::string_view func, eng::GameObject* obj, HashArgs a) {
  // The one null test for the animating methods, which is why they pass the result of target() on
  // unchecked.
  if (!o) return;
  (o->engine().hashTweens().*kind)(*o, completion(a, func, obj));
}
}  // namespace

// Serves the tweens and the transform setters; the sprite methods look up their renderer with
// game::needComponent instead.
eng::GameObject* TweenShortcuts::target(Str name) const { return game::need(engine(), name); }

void TweenShortcuts::Rotations(Str name, float z, float time, float delay, Str ease, Str func, Target obj) {
  // No islocal key is set, so the facility's default decides the coordinates. The key names must
  // match what the facility reads.
  startTween(target(name), &eng::HashTweens::rotateTo, func, obj,
             {{"z", z}, {"time", time}, {"delay", delay}, {"easetype", string(ease)}});
}

void TweenShortcuts::RotationsSpeed(Str name, float z, float speed, float delay, Str ease, Str func, Target obj) {
  // Passes speed where Rotations() passes time, so here a larger number means a faster turn, not a
  // longer one.
  startTween(target(name), &eng::HashTweens::rotateTo, func, obj,
             {{"z", z}, {"speed", speed}, {"islocal", true}, {"delay", delay}, {"easetype", string(ease)}});
}

void TweenShortcuts::RotationsLoop(Str name, float z, float speed, float delay, Str ease, Str loop, Str func,
                                   Target obj) {
  startTween(target(name), &eng::HashTweens::rotateTo, func, obj,
             {{"z", z}, {"speed", speed}, {"islocal", true}, {"delay", delay}, {"easetype", string(ease)},
              {"looptype", string(loop)}});
}

void TweenShortcuts::Moves(Str name, float x, float y, float time, float delay, Str ease, Str func, Target obj) {
  // The list has no z key, so only x and y are given a target.
  startTween(target(name), &eng::HashTweens::moveTo, func, obj,
             {{"x", x}, {"y", y}, {"time", time}, {"islocal", true}, {"delay", delay}, {"easetype", string(ease)}});
}

void TweenShortcuts::MovesSpeed(Str name, float x, float y, float speed, float delay, Str ease, Str func,
                                Target obj) {
  startTween(target(name), &eng::HashTweens::moveTo, func, obj,
             {{"x", x}, {"y", y}, {"speed", speed}, {"delay", delay}, {"easetype", string(ease)}});
}

void TweenShortcuts::MovesLoop(Str name, float x, float y, float time, float delay, Str ease, Str loop, Str func,
                               Target obj) {
  // Leaves out islocal, unlike Moves(): the same x and y can mean another place when the object
  // has a moved parent.
  startTween(target(name), &eng::HashTweens::moveTo, func, obj,
             {{"x", x}, {"y", y}, {"time", time}, {"delay", delay}, {"easetype", string(ease)},
              {"looptype", string(loop)}});
}

void TweenShortcuts::Scales(Str name, float x, float y, float time, float delay, Str ease, Str func, Target obj) {
  startTween(target(name), &eng::HashTweens::scaleTo, func, obj,
             {{"x", x}, {"y", y}, {"time", time}, {"delay", delay}, {"easetype", string(ease)}});
}

void TweenShortcuts::ScalesSpeed(Str name, float x, float y, float speed, float delay, Str ease, Str func,
                                 Target obj) {
  startTween(target(name), &eng::HashTweens::scaleTo, func, obj,
             {{"x", x}, {"y", y}, {"speed", speed}, {"delay", delay}, {"easetype", string(ease)}});
}

void TweenShortcuts::ScalesLoop(Str name, float x, float y, float time, float delay, Str ease, Str loop, Str func,
                                Target obj) {
  // The loop name is converted to a string just as the ease name is, and isn't checked here.
  startTween(target(name), &eng::HashTweens::scaleTo, func, obj,
             {{"x", x}, {"y", y}, {"time", time}, {"delay", delay}, {"easetype", string(ease)},
              {"looptype", string(loop)}});
}

void TweenShortcuts::LocalRotation(Str name, float x, float y, float z) {
  // Replaces the whole rotation relative to the parent, so an axis passed as 0 is turned back to 0
  // and not left alone.
  if (eng::GameObject* o = target(name)) o->transform.localRotation = eng::quatFromEuler({x, y, z});
}

void TweenShortcuts::EulerAngleRotation(Str name, float x, float y, float z) {
  if (eng::GameObject* o = target(name)) o->transform.setEulerAngles({x, y, z});
}

void TweenShortcuts::LocalPosition(Str name, float x, float y) {
  // The old z is lost: LocalPosition(name, 3, 4) on an object at (1, 2, 5) leaves it at (3, 4, 0).
  if (eng::GameObject* o = target(name)) o->transform.localPosition = {x, y, 0.f};
}

void TweenShortcuts::LocalScale(Str name, float x, float y) {
  if (eng::GameObject* o = target(name)) o->transform.localScale = {x, y, 0.f};
}

void TweenShortcuts::ChangeSprite(Str name, Str sprite) {
  if (auto* s = game::needComponent<eng::SpriteRenderer>(engine(), name)) s->setSpriteByName(sprite);
}

void TweenShortcuts::Clr(Str name, float opacity) {
  // Sets the tint to white along with the opacity: a red sprite given 0.4 becomes (1, 1, 1, 0.4).
  if (auto* s = game::needComponent<eng::SpriteRenderer>(engine(), name)) s->color = {1.f, 1.f, 1.f, opacity};
}

void TweenShortcuts::ClrIngredients(Str name, float r, float g, float b, float opacity) {
  // Opacity is divided by 255 like the colours: (255, 51, 0, 255) gives (1, 0.2, 0, 1), while an
  // opacity of 1 gives about 0.004, almost invisible.
  if (auto* s = game::needComponent<eng::SpriteRenderer>(engine(), name))
    s->color = eng::Color(r, g, b, opacity) / 255.f;
}

void TweenShortcuts::SortingOrders(Str name, int order) {
  if (auto* s = game::needComponent<eng::SpriteRenderer>(engine(), name)) s->sortingOrder = order;
}
