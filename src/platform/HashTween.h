#pragma once
// Hash tweens: the second animation facility, configured by named arguments matched without regard to
// case ("easetype" is "easeType"). "time" gives a duration; "speed" gives units (degrees, scale) per
// second instead. Loop types "none", "loop", "pingPong". "oncomplete" names a method sent to
// "oncompletetarget" (default: the tweened object) when a non-looping tween ends.
//   engine().hashTweens().rotateTo(obj, {{"z", -5}, {"speed", 45}, {"easeType", "linear"},
//                                       {"loopType", "pingPong"}});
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

  // "position" or "x"/"y"/"z"; "islocal" moves in local coordinates.
  void moveTo(GameObject& o, const HashArgs& args);
  void moveBy(GameObject& o, const HashArgs& args);
  // "scale" or "x"/"y"/"z".
  void scaleTo(GameObject& o, const HashArgs& args);
  void scaleBy(GameObject& o, const HashArgs& args);
  // "rotation" or "x"/"y"/"z" in degrees; world unless "islocal"; the shortest way per axis.
  void rotateTo(GameObject& o, const HashArgs& args);
  void rotateBy(GameObject& o, const HashArgs& args);
  // Fade the object's sprite alpha to "alpha" (or "a").
  void fadeTo(GameObject& o, const HashArgs& args);

  void stop(GameObject& o);
  int count(const GameObject& o) const;
  std::size_t size() const;

  void advance(float dt);
  void forgetDestroyed();

  struct Impl;

 private:
  Engine& engine_;
  Impl* impl_;
};

}  // namespace eng
