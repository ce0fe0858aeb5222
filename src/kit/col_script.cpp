/*
 * Passes a trigger contact to the shared TV screw handling with showNextScrew() as the follow-up,
 * which sends the TV on to rePosTool.
 */
#include "kit/col_script.h"

#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "platform/Engine.h"

ENG_REFLECT(col_script) {
  // The name is overloaded, so the cast picks the form without parameters.
  r.method("showNextScrew", static_cast<void (col_script::*)()>(&col_script::showNextScrew));
}

void col_script::onTriggerEnter(eng::BoxCollider& other) {
  kit::tvScrewContact(*this, other, "", &col_script::showNextScrew);
}

void col_script::showNextScrew() { showNextScrew(engine()); }

void col_script::showNextScrew(eng::Engine& e) {
  game::callStep(e, "TV", "rePosTool");
  TaskFeedback::brief(e);
  kit::stopLoop(e);
}

std::vector<kit::NameNeed> col_script::sceneNeeds() { return kit::tvScrewNeeds("", "col_script"); }
