#pragma once
// Hash tweens: the second animation facility, configured by named arguments matched without regard to
// case ("easetype" is "easeType"). "time" gives a duration (default 1 s); "speed" gives units (degrees,
// scale) per second instead and wins when both are given: the duration is the distance between start
// and target (vector length for move and scale, the largest angle of any axis for rotate, the alpha
// change for fade) over the speed. "delay" waits before the start; start values are read after it.
// "easeType" takes the standard names ("linear", "easeOutSine", "easeInOutBack", ...); the default is
// "easeOutExpo", the customary default of hash-configured tweens; an unknown name logs a warning and
// runs linear. "loopType": "none" (default), "loop" (restart from the start values forever), "pingPong"
// (there and back forever; the way back plays the ease in reverse). "oncomplete" names a method sent to
// "oncompletetarget" (default: the tweened object) when a non-looping tween ends.
//   engine().hashTweens().rotateTo(obj, {{"z", -5}, {"speed", 45}, {"easeType", "linear"},
//                                       {"loopType", "pingPong"}});
// Rules of this engine:
//   - One tween per property: when a hash tween starts (after its delay) it drops every older hash
//     tween of the same property (position, scale, rotation, alpha) on its object, without completion.
//   - rotateTo turns each axis the shortest way to its target angle (z -5 from +5 is 10 degrees). A
//     target beyond a full turn (|angle| > 360) is a winding: the axis turns from its current angle,
//     read in (-180, 180], to exactly that value (z -1080 from 0 is three turns clockwise).
//   - moveBy adds "amount" (or "x"/"y"/"z"), world unless "islocal"; scaleBy multiplies the scale by it
//     (a missing axis keeps its value); rotateBy adds degrees about each axis as written, no shortest
//     way, world unless "islocal".
//   - stop(o) ends every hash tween of the object at once; the object keeps its current values.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Engine;
class GameObject;

using HashValue = std::variant<bool, int, float, double, std::string, Vec3, GameObject*>;

class HashArgs {
 public:
  HashArgs() = default;
  HashArgs(std::initializer_list<std::pair<std::string, HashValue>> items) : items_(items) {}
  HashArgs& set(std::string key, HashValue v);

  const HashValue* get(std::string_view key) const;  // case-insensitive
  bool has(std::string_view key) const { return get(key) != nullptr; }
  float number(std::string_view key, float fallback) const;
  bool flag(std::string_view key, bool fallback) const;
  std::string text(std::string_view key, std::string fallback) const;
  Vec3 vec(std::string_view key, Vec3 fallback) const;
  GameObject* object(std::string_view key) const;

 private:
  std::vector<std::pair<std::string, HashValue>> items_;
};

class HashTweens {
 public:
  explicit HashTweens(Engine& engine);
  ~HashTweens();
  HashTweens(const HashTweens&) = delete;
  HashTweens& operator=(const HashTweens&) = delete;

  // "position" or "x"/"y"/"z"; "islocal" moves in local coordinates.
  void moveTo(GameObject& o, const HashArgs& args);
  void moveBy(GameObject& o, const HashArgs& args);
  // "scale" or "x"/"y"/"z".
  void scaleTo(GameObject& o, const HashArgs& args);
  void scaleBy(GameObject& o, const HashArgs& args);
  // "rotation" or "x"/"y"/"z" in degrees; world unless "islocal"; the shortest way per axis.
  void rotateTo(GameObject& o, const HashArgs& args);
  void rotateBy(GameObject& o, const HashArgs& args);
  // Fade the object's sprite alpha to "alpha" (or "amount", or "a").
  void fadeTo(GameObject& o, const HashArgs& args);

  void stop(GameObject& o);
  // Live hash tweens of the object (running or waiting for their delay).
  int count(const GameObject& o) const;
  std::size_t size() const;

  // Frame phase: advance by game time; "oncomplete" messages are sent here.
  void advance(float dt);
  // End of frame: drop tweens of destroyed objects and messages to destroyed targets.
  void forgetDestroyed();

  struct Impl;

 private:
  Engine& engine_;
  Impl* impl_;
};

}  // namespace eng
