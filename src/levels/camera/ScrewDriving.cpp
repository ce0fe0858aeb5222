/*
 * Resolves which screw, hint and snap position the current repair step calls for, and starts the
 * spin when the screwdriver touches that screw. The lookups read GameManager on each call and keep
 * no copy, so detectors and drags that hold their own ScrewParts agree on the screw that is due.
 * driveScrew itself sets neither screwDriverCheck nor toolCount; moving on is left to the
 * callback.
 */
#include "levels/camera/ScrewDriving.h"

#include <cstddef>
#include <utility>

#include "core/GameManager.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "levels/camera/Camera_s.h"
#include "platform/Engine.h"
#include "platform/Tween.h"

namespace camera {

ScrewParts::ScrewParts(eng::Component* owner)
    : controller(owner, "Camera"),
      driver(owner, "screwdriver"),
      driverTip(owner, "drivercol"),
      frontScrews(owner, "screw", 1, Camera_s::kFrontScrews),
      frontHints(owner, "pointer_", 1, Camera_s::kFrontScrews),
      frontSlots(owner, "screw", 1, Camera_s::kFrontScrews, "a"),
      circuitScrews(owner, "screw_", 1, Camera_s::kCircuitScrews),
      circuitHints(owner, "arrw_", 1, Camera_s::kCircuitScrews),
      circuitSlots(owner, "screw_", 1, Camera_s::kCircuitScrews, "a") {}

eng::GameObject* ScrewParts::dueScrew() const {
  const GameManager& gm = GameManager::Instance();
  return (gm.screwDriverCheck ? frontScrews : circuitScrews)[gm.toolCount];
}

eng::GameObject* ScrewParts::dueHint() const {
  const GameManager& gm = GameManager::Instance();
  return (gm.screwDriverCheck ? frontHints : circuitHints)[gm.toolCount];
}

eng::Vec2 driverSnap(bool frontScrews, int n) {
  static const eng::Vec2 front[2] = {{-1.47f, -0.44f}, {0.8f, -0.44f}};
  static const eng::Vec2 circuit[4] = {{-2.95f, -0.07f}, {-2.12f, -1.43f}, {0.91f, 0.46f}, {-0.46f, -1.77f}};
  // n counts from 1, so circuit screw 3 reads circuit[2], which is (0.91, 0.46). It must be 1 or 2
  // for the front series and 1 to 4 for the circuit series, as the arrays are read without a range
  // check.
  const auto i = static_cast<std::size_t>(n - 1);
  return frontScrews ? front[i] : circuit[i];
}

bool driveScrew(eng::Component& detector, const ScrewParts& parts, eng::GameObject& screw, eng::GameObject* turning,
                std::function<void()> spun) {
  eng::GameObject* driver = parts.driver;
  if (&screw != parts.dueScrew() || !driver) return false;
  eng::Engine& e = detector.engine();
  const bool front = GameManager::Instance().screwDriverCheck;
  const int n = GameManager::Instance().toolCount;
  kit::takeFromHand(*driver);
  if (!front) kit::switchOff(screw, nullptr);
  driver->transform.localPosition = eng::Vec3(driverSnap(front, n), 0.f);
  kit::showWhite(parts.dueHint(), 0.f);
  // 1080 degrees is three full turns. Only this tween carries the callback; the one for `turning`
  // has the same 0.7 s and linear ease, so both stop together.
  e.tweens().rotateAdd(*driver, {0.f, 1080.f, 0.f}, 0.7f).setEase(eng::Ease::Linear).onComplete(detector, std::move(spun));
  if (turning) e.tweens().rotateAdd(*turning, {0.f, 0.f, 1080.f}, 0.7f).setEase(eng::Ease::Linear);
  return true;
}

}  // namespace camera
