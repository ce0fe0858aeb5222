#pragma once
// Tweens: animate one property of one object from its value when the tween starts (after its delay)
// to a target. The default ease is OutQuad. The completion fires once, after the last loop (never for
// endless loops). Time is game time: Tweens::advance gets the scaled frame time.
//   - Rotate / RotateLocal turn to the target orientation along the shortest arc (quaternion geodesic).
//   - RotateAdd adds Euler degrees about the object's own axes; (0, 1080, 0) is three full turns and
//     ends exactly at the orientation it started from.
//   - JumpLocal moves to the target while y rises by `power` and falls back, `jumps` times.
//   - Yoyo plays odd loops backwards; Incremental starts each loop where the last one ended.
//   - A tween is a plain record owned by Tweens: the reference returned by a factory is for chaining
//     set-ups only; it is freed at the end of the frame in which the tween ends or its object goes.
//   - Tweens created inside a completion begin advancing in the next frame.
//   engine().tweens().moveLocal(btn, {3.88f, 0.97f, 1}, 0.7f).setDelay(0.1f).setEase(Ease::OutElastic)
//       .onComplete(this, &s1_Laptop::gridBtn);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"

namespace eng {

class Component;
class Engine;
class GameObject;

enum class LoopType { Restart, Yoyo, Incremental };

enum class TweenKind { Move, MoveLocal, Scale, Rotate, RotateLocal, RotateAdd, JumpLocal, Color };

class Tween {
 public:
  Tween& setDelay(float seconds);
  Tween& setEase(Ease e);
  // count -1 loops forever; a count given without a type loops with restart.
  Tween& setLoops(int count, LoopType type = LoopType::Restart);
  Tween& onComplete(std::function<void()> fn);
  // Completion that is dropped if `owner` is removed before it fires.
  Tween& onComplete(Component& owner, std::function<void()> fn);
  template <class C>
  Tween& onComplete(C* owner, void (C::*step)()) {
    return onComplete(*owner, [owner, step] { (owner->*step)(); });
  }
  // Completion by method name through the owner's method table.
  Tween& onComplete(Component& owner, std::string method);

  GameObject& target() const { return *target_; }
  TweenKind kind() const { return kind_; }
  bool isPlaying() const { return !paused_ && !dead_; }

 private:
  friend class Tweens;
  GameObject* target_ = nullptr;
  TweenKind kind_ = TweenKind::Move;
  Vec4 to{0.f};       // target (xyz, rgba for colour, added degrees for RotateAdd)
  Vec4 from{0.f};     // captured when the tween starts; both shift on incremental loops
  Quat fromRot{1, 0, 0, 0}, toRot{1, 0, 0, 0};
  Vec3 axis{0, 0, 1};  // Rotate / RotateLocal: the turn from fromRot to toRot
  float angle = 0;     // radians
  // The values captured at the start, for restart() after incremental loops moved from / to.
  Vec4 startFrom{0.f}, startTo{0.f};
  Quat startFromRot{1, 0, 0, 0}, startToRot{1, 0, 0, 0};
  float jumpPower = 0;
  int jumps = 0;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  double elapsed = 0;     // time since creation or restart, delay included (double: endless loops)
  int loopIndex = 0;
  bool started = false;   // start values captured
  bool paused_ = false;
  bool dead_ = false;
  Component* owner = nullptr;
  std::function<void()> complete;
};

class Tweens {
 public:
  Tweens();
  ~Tweens();

  Tween& move(GameObject& o, Vec3 worldTarget, float duration);
  Tween& moveLocal(GameObject& o, Vec3 target, float duration);
  Tween& scale(GameObject& o, Vec3 target, float duration);
  // Turn to world / local Euler angles (degrees) by the shortest way.
  Tween& rotate(GameObject& o, Vec3 worldEuler, float duration);
  Tween& rotateLocal(GameObject& o, Vec3 localEuler, float duration);
  // Add Euler angles (degrees) about the object's own axes; 1080 about y is three full turns.
  Tween& rotateAdd(GameObject& o, Vec3 degrees, float duration);
  Tween& jumpLocal(GameObject& o, Vec3 target, float power, int jumps, float duration);
  // Colour of the object's sprite.
  Tween& color(GameObject& o, Color target, float duration);

  // Per object: pause all, restart all from their start values (delays included), kill all
  // (completions do not fire).
  void pause(GameObject& o);
  void restart(GameObject& o);
  void kill(GameObject& o);
  // Live tweens of the object (running, waiting for their delay, or paused).
  int count(const GameObject& o) const;
  // Live tweens of every object.
  std::size_t size() const;

  // Frame phase: advance by game time; completions fire here.
  void advance(float dt);
  // End of frame: drop tweens of destroyed objects and completions of removed owners.
  void forgetDestroyed();

 private:
  Tween& add(GameObject& o, TweenKind k, Vec4 to, float duration);
  void step(Tween& t, float dt);
  void begin(Tween& t);
  void nextLoop(Tween& t);
  void finish(Tween& t);
  // Puts the property at loop progress p in [0, 1] of the current loop (yoyo direction included).
  void apply(Tween& t, float p);
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace eng
