/*
 * Passes a trigger contact to the shared TV screw handling under the prefix "a", with
 * showNextScrew() as the follow-up, which sends the TV on to rePosSD.
 */
#include "kit/screw_script.h"

#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "platform/Engine.h"

ENG_REFLECT(screw_script) {
  // The cast picks the member without parameters from the two overloads.
  r.method("showNextScrew", static_cast<void (screw_script::*)()>(&screw_script::showNextScrew));
}

void screw_script::onTriggerEnter(eng::BoxCollider& other) {
  kit::tvScrewContact(*this, other, "a", &screw_script::showNextScrew);
}

void screw_script::showNextScrew() { showNextScrew(engine()); }

void screw_script::showNextScrew(eng::Engine& e) {
  TaskFeedback::full(e);
  game::callStep(e, "TV", "rePosSD");
  kit::stopLoop(e);
}

std::vector<kit::NameNeed> screw_script::sceneNeeds() { return kit::tvScrewNeeds("a", "screw_script"); }
