#pragma once
// A round of screws with one tool: the controller counts the screws (`count`, the number of the one
// due), offers the tool for each in turn, and once the last is done the tool leaves the hand and the
// bench, and the story goes on.
//   void TV::dragDriver() {
//     kit::screwRound(steps, GameManager::Instance().toolCount, kScrews, driver,
//                     {.pulse = kPulse, .away = kDriverAway}, &TV::coverRemoved);
//   }
#include <functional>

#include "kit/DetectorSupport.h"
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "platform/Ease.h"
#include "platform/Math.h"

namespace kit {

struct ScrewRoundMotion {
  eng::Vec3 pulse;               // the idle pulse's scale while the tool waits for the finger
  eng::Vec3 away;                // where the tool goes once the round is done
  float seconds = 0.7f;
  eng::Ease ease = eng::Ease::OutBack;
  eng::Vec3 restScale{1.f, 1.f, 1.f};  // set before each pulse
};

// Counts on to the next screw; while one is due the tool is offered (and `each` runs for it), after
// the last the tool is taken from the hand and leaves, then `done`. False once the round is over.
template <class C, class D, class... Also>
bool screwRound(Steps& steps, int& count, int screws, const Tool<D, Also...>& tool, const ScrewRoundMotion& m,
                void (C::*done)(), const std::function<void(int)>& each = {}) {
  count += 1;
  eng::GameObject* o = tool;
  if (!o) return false;
  if (count <= screws) {
    o->transform.localScale = m.restScale;
    tool.offer(steps, m.pulse);
    if (each) each(count);
    return true;
  }
  takeFromHand(*o);
  steps.moveLocal(*o, m.away, m.seconds).ease(m.ease).then(done);
  return false;
}

}  // namespace kit
