#pragma once
// How a controller writes its steps: one line per animation, its successor named on that line.
//   class s1_Laptop : public eng::Component {
//     kit::Steps steps{*this};
//     void tapBtn(int num) {
//       steps.moveLocal("item" + std::to_string(num), kToolWait, 0.7f).delay(0.3f).ease(Ease::OutElastic)
//           .then(&s1_Laptop::dragTool);
//     }
//   };
// Objects are looked up by name when the step runs (a missing one is logged through game::need and
// the line does nothing, successor included); the tween belongs to the engine as usual and its
// successor to the controller: it never runs once the controller is gone. Steps chained this way are
// plain member functions; only those that scene files, timed calls or tool buttons name need an entry
// in the ENG_REFLECT method table.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace kit {

// Logs a successor that does not belong to the stepping controller's class.
void wrongOwner(const eng::Component& owner);

// One animation of a step, for the rest of its line.
class Step {
 public:
  Step(eng::Component& owner, eng::Tween* tween) : owner_(owner), tween_(tween) {}

  Step& delay(float seconds);
  Step& ease(eng::Ease e);
  // count -1 loops forever (an endless tween has no successor).
  Step& loops(int count, eng::LoopType type = eng::LoopType::Restart);
  // The step that runs when this animation ends; null names none.
  template <class C>
  void then(void (C::*next)()) {
    if (!tween_ || !next) return;
    C* self = dynamic_cast<C*>(&owner_);
    if (!self) return wrongOwner(owner_);
    tween_->onComplete(owner_, [self, next] { (self->*next)(); });
  }
  // A successor written in place (it may capture what it needs by value).
  void then(std::function<void()> next);
  // False when the object was missing: nothing animates and no successor runs.
  explicit operator bool() const { return tween_ != nullptr; }

 private:
  eng::Component& owner_;
  eng::Tween* tween_;
};

class Steps {
 public:
  explicit Steps(eng::Component& owner) : owner_(owner) {}
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  eng::Component& owner() const { return owner_; }

  // Tweens of the named object (or of one at hand), as eng::Tweens defines them.
  Step move(std::string_view name, eng::Vec3 worldTarget, float seconds);
  Step moveLocal(std::string_view name, eng::Vec3 target, float seconds);
  Step scale(std::string_view name, eng::Vec3 target, float seconds);
  Step rotate(std::string_view name, eng::Vec3 worldEuler, float seconds);
  Step rotateLocal(std::string_view name, eng::Vec3 localEuler, float seconds);
  Step rotateAdd(std::string_view name, eng::Vec3 degrees, float seconds);
  Step jumpLocal(std::string_view name, eng::Vec3 target, float power, int jumps, float seconds);
  Step color(std::string_view name, eng::Color target, float seconds);
  Step move(eng::GameObject& o, eng::Vec3 worldTarget, float seconds);
  Step moveLocal(eng::GameObject& o, eng::Vec3 target, float seconds);
  Step scale(eng::GameObject& o, eng::Vec3 target, float seconds);
  Step rotate(eng::GameObject& o, eng::Vec3 worldEuler, float seconds);
  Step rotateLocal(eng::GameObject& o, eng::Vec3 localEuler, float seconds);
  Step rotateAdd(eng::GameObject& o, eng::Vec3 degrees, float seconds);
  Step jumpLocal(eng::GameObject& o, eng::Vec3 target, float power, int jumps, float seconds);
  Step color(eng::GameObject& o, eng::Color target, float seconds);
  // Of a part (eng::Part): one that is not there animates nothing and runs no successor.
  Step move(eng::GameObject* o, eng::Vec3 worldTarget, float seconds);
  Step moveLocal(eng::GameObject* o, eng::Vec3 target, float seconds);
  Step scale(eng::GameObject* o, eng::Vec3 target, float seconds);
  Step rotate(eng::GameObject* o, eng::Vec3 worldEuler, float seconds);
  Step rotateLocal(eng::GameObject* o, eng::Vec3 localEuler, float seconds);
  Step rotateAdd(eng::GameObject* o, eng::Vec3 degrees, float seconds);
  Step jumpLocal(eng::GameObject* o, eng::Vec3 target, float power, int jumps, float seconds);
  Step color(eng::GameObject* o, eng::Color target, float seconds);

  // Runs `next` after `seconds` of game time (a pause between steps with nothing animating); it is
  // dropped if the controller goes first.
  template <class C>
  void after(float seconds, void (C::*next)()) {
    C* self = dynamic_cast<C*>(&owner_);
    if (!self) return wrongOwner(owner_);
    after(seconds, std::function<void()>([self, next] { (self->*next)(); }));
  }
  void after(float seconds, std::function<void()> next);

 private:
  eng::GameObject* need(std::string_view name) const;
  eng::Component& owner_;
};

}  // namespace kit
