#include "kit/col_script.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "platform/Engine.h"

using std::to_string;

ENG_REFLECT(col_script) {
  r.method("showNextScrew", static_cast<void (col_script::*)()>(&col_script::showNextScrew));
}

void col_script::onTriggerEnter(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  if (!kit::contactIs(*this, other, "col")) return;
  const int n = kit::dueTarget(GameManager::Instance().toolCount);
  if (!n || gameObject().name != "screw" + to_string(n)) return;
  eng::GameObject* tool = game::need(engine(), "item1");
  if (!tool) return;
  eng::Engine* e = &engine();
  kit::screwReaction({tool, this, false, kit::snapPosition(kit::SnapTable::TVScrews, n),
                      {"pointer_" + to_string(n)},
                      [e] { kit::playScrewLoop(*e); },
                      {},
                      [e] { showNextScrew(*e); }});
}

void col_script::showNextScrew() { showNextScrew(engine()); }

void col_script::showNextScrew(eng::Engine& e) {
  game::callStep(e, "TV", "rePosTool");
  TaskFeedback::brief(e);
  kit::stopLoop(e);
}

std::vector<kit::NameNeed> col_script::sceneNeeds() {
  using namespace kit;
  return {
      object("TV"),
      object("item1"),
      object("col").carrying("BoxCollider"),
      numbered("screw", 1, 4).carrying("col_script"),
      numbered("pointer_", 1, 4).carrying("SpriteRenderer"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}
