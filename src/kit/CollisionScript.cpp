/*
 * Turns the touch of a tool on a screw or glue point into a timed reaction. The trigger handler
 * picks a rule by the name of the touching object, compares its own name with the number due, and
 * starts the screw or glue motion. When the tool's motion ends, a static completion step calls the
 * scene controller's next step by name. Those steps need only the engine, since the detector may
 * be destroyed before the motion is over.
 */
#include "kit/CollisionScript.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

using std::to_string;

// Each of these names is overloaded, so the cast selects the member version without arguments.
ENG_REFLECT(CollisionScript) {
  r.method("showNextScrew", static_cast<void (CollisionScript::*)()>(&CollisionScript::showNextScrew));
  r.method("nextPoint", static_cast<void (CollisionScript::*)()>(&CollisionScript::nextPoint));
  r.method("reposScrewDriver", static_cast<void (CollisionScript::*)()>(&CollisionScript::reposScrewDriver));
}

void CollisionScript::onTriggerEnter(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  const std::string& self = gameObject().name;
  const GameManager& gm = GameManager::Instance();
  // Each rule is checked on its own: the screwdriver body "item2" in the screen scene matches the
  // glue rule's contact name, but no screw there is named "col" + N.
  if (kit::contactIs(*this, other, "col")) {
    // A count outside 1 to 4 becomes 0, which switches the rule off. With toolCount at 2, only the
    // object named "screw2" reacts and the other screws ignore the touch.
    const int n = kit::dueTarget(gm.toolCount);
    if (n && self == "screw" + to_string(n)) unscrewScreenScrew(n);
  }
  if (kit::contactIs(*this, other, "item2")) {
    const int n = kit::dueTarget(gm.toolCount);
    if (n && self == "col" + to_string(n)) glue(other.gameObject(), n);
  }
  if (kit::contactIs(*this, other, "drivercol")) {
    // Back screws follow their own counter, not toolCount. The trailing "a" keeps their names
    // apart from the screen screws': a count of 3 means "screw3a".
    const int m = kit::dueTarget(kit::BackScrewCount::screwCount);
    if (m && self == "screw" + to_string(m) + "a") unscrewBackScrew(m);
  }
}

// What touches the screw is "col", but what snaps and spins is "item2", so the tool is looked up
// here. If it is not found, nothing has been changed yet and the screw can still be touched again.
void CollisionScript::unscrewScreenScrew(int n) {
  eng::GameObject* tool = game::need(engine(), "item2");
  if (!tool) return;
  // The callbacks capture the engine and not this component, which the reaction destroys before
  // the spin ends.
  eng::Engine* e = &engine();
  kit::screwReaction({tool, this, true, kit::snapPosition(kit::SnapTable::ScreenScrews, n),
                      {"arrw_" + to_string(n), "pointer_" + to_string(n)},
                      [e] { TaskFeedback::full(*e); },
                      {},
                      [e] { showNextScrew(*e); }});
}

// Differs from the screen screws in its sounds: a cheer-up clip at contact, then the screw loop
// once both spins are started. The loop is ended by reposScrewDriver, the completion step. Hints
// under both spellings, "pointer_N" and "pointerN", are hidden.
void CollisionScript::unscrewBackScrew(int m) {
  eng::GameObject* tool = game::need(engine(), "item3");
  if (!tool) return;
  eng::Engine* e = &engine();
  kit::screwReaction({tool, this, true, kit::snapPosition(kit::SnapTable::BackScrews, m),
                      {"pointer_" + to_string(m), "pointer" + to_string(m)},
                      [e] { TaskFeedback::cheerUpAlone(*e); },
                      [e] { kit::playScrewLoop(*e); },
                      [e] { reposScrewDriver(*e); }});
}

// Here the touching object is itself the tool, so it needs no lookup. It jumps to the start of
// edge n and glides along it in 2 s while the glue particles play; nextPoint stops them.
void CollisionScript::glue(eng::GameObject& tool, int n) {
  eng::Engine& e = engine();
  // Comes before the tool is placed, so that a finger still held down does not drag it off the
  // edge.
  kit::takeFromHand(tool);
  if (auto* p = game::needComponent<eng::ParticleSystem>(e, "glue")) p->play();
  TaskFeedback::full(e);
  // A selectionCheck of 1 takes the laptop's edges, any other value the tablet's. Laptop edge 1
  // runs from x 2.01 to x -3.49, which is 5.5 units in the 2 s glide.
  const kit::GlueEdge edge = kit::glueEdge(GameManager::Instance().selectionCheck == 1, n);
  tool.transform.localPosition = eng::Vec3(edge.from, 0.f);
  eng::Engine* ep = &e;
  // The glue point keeps its collider until nextPoint; the tool has none, so it cannot touch again.
  e.tweens().moveLocal(tool, eng::Vec3(edge.to, 0.f), 2.f).setEase(eng::Ease::Linear).onComplete([ep] {
    nextPoint(*ep);
  });
  kit::showWhite(e, "arrw_" + to_string(n), 0.f);
  kit::showWhite(e, "pointer" + to_string(n), 0.f);
}

void CollisionScript::showNextScrew() { showNextScrew(engine()); }
void CollisionScript::nextPoint() { nextPoint(engine()); }
void CollisionScript::reposScrewDriver() { reposScrewDriver(engine()); }

void CollisionScript::showNextScrew(eng::Engine& e) { game::callStep(e, "s3_Screen", "rePosTool"); }

void CollisionScript::nextPoint(eng::Engine& e) {
  // toolCount still names the point just glued.
  const std::string point = "col" + to_string(GameManager::Instance().toolCount);
  // The glued point loses its detector, body and collider before rePosTool is called, so it cannot
  // react to the tool a second time.
  if (eng::GameObject* o = game::need(e, point)) kit::switchOff(*o, o->getComponent<CollisionScript>());
  if (auto* p = game::needComponent<eng::ParticleSystem>(e, "glue")) p->stop();
  game::callStep(e, "s5_Broken", "rePosTool");
  TaskFeedback::full(e);
}

void CollisionScript::reposScrewDriver(eng::Engine& e) {
  TaskFeedback::cheerUpAlone(e);
  // Sets the identity rotation outright, so that nothing left over from the spin is carried to the
  // next screw.
  if (eng::GameObject* driver = game::need(e, "item3")) driver->transform.localRotation = eng::Quat(1, 0, 0, 0);
  game::callStep(e, "s5_Broken", "rePosDriver");
  kit::stopLoop(e);
}

// Declares the objects that the code above finds by names built at run time. The ranges 1 to 4
// match what dueTarget lets through, so a change to a name or to that range has to be made in both
// places.
std::vector<kit::NameNeed> CollisionScript::sceneNeeds() {
  using namespace kit;
  // The screen scene uses the screw rule, the broken-screen scene the glue and back-screw rules.
  return {
      object("s3_Screen").onlyWith("s3_Screen"),
      object("item2").onlyWith("s3_Screen"),
      object("col").onlyWith("s3_Screen").carrying("BoxCollider"),
      numbered("arrw_", 1, 4).onlyWith("s3_Screen").carrying("SpriteRenderer"),
      numbered("pointer_", 1, 4).onlyWith("s3_Screen").carrying("SpriteRenderer"),
      object("item2").onlyWith("s5_Broken"),
      object("item3").onlyWith("s5_Broken"),
      object("drivercol").onlyWith("s5_Broken").carrying("BoxCollider"),
      object("glue").onlyWith("s5_Broken").carrying("ParticleSystem"),
      numbered("col", 1, 4).onlyWith("s5_Broken").carrying("CollisionScript"),
      numbered("screw", 1, 4, "a").onlyWith("s5_Broken").carrying("CollisionScript"),
      numbered("arrw_", 1, 4).onlyWith("s5_Broken").carrying("SpriteRenderer"),
      numbered("pointer", 1, 4).onlyWith("s5_Broken").carrying("SpriteRenderer"),
      numbered("pointer_", 1, 4).onlyWith("s5_Broken").carrying("SpriteRenderer"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}
