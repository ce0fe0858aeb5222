/*
 * Lets a screw react when the driver's tip touches it, provided it is the one due by the shared
 * tool count, and tells the controller's object once the spin is done.
 */
#include "kit/TvScrewDetector.h"

#include "core/GameManager.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace kit {

TvScrewDetector::TvScrewDetector(const char* suffix, const char* step, bool fullFeedback)
    : step_(step), fullFeedback_(fullFeedback), screws(this, "screw", 1, 4, suffix) {}

void TvScrewDetector::onTriggerEnter(eng::BoxCollider& other) {
  logTrigger(*this);
  if (!contactIs(*this, other, tip ? &tip->gameObject() : nullptr)) return;
  const int n = dueTarget(GameManager::Instance().toolCount);
  // Touching screw 3 while screw 2 is due does nothing.
  if (!n || &gameObject() != screws[n] || !driver) return;
  eng::Engine* e = &engine();
  // The completion reaches the TV through a handle: the scene may be gone by the time the spin ends.
  eng::Ref<eng::GameObject> tv = controller.get();
  screwReaction({driver, this, false, snapPosition(SnapTable::TVScrews, n), {}, [e] { playScrewLoop(*e); }, {},
                 [e, tv, step = step_, full = fullFeedback_] {
                   // Works on copies, not on the detector's members. Full feedback comes before
                   // the step message, brief feedback after it, and the loop sound stops even if
                   // the TV is gone.
                   if (full) TaskFeedback::full(*e);
                   if (eng::GameObject* o = tv.get()) o->sendMessage(step);
                   if (!full) TaskFeedback::brief(*e);
                   stopLoop(*e);
                 }});
  showWhite(hints[n], 0.f);
}

}  // namespace kit
