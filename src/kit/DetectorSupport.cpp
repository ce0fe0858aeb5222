/*
 * Shared parts of the trigger detectors: recognising a contact, looking up where a tool snaps to,
 * and taking tool and target out of play. screwReaction joins these into one sequence: both
 * objects stop reacting, the tool jumps to its snap point, then both spin, and the caller's
 * completion runs when the tool's spin ends. The screw loop is started and stopped separately.
 */
#include "kit/DetectorSupport.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "kit/DragBase.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

namespace kit {

void logTrigger(const eng::Component& detector) {
  detector.engine().log().info("Trigger " + detector.gameObject().name);
}

bool contactIs(const eng::Component& detector, const eng::BoxCollider& other, std::string_view contactName) {
  if (other.gameObject().name != contactName) return false;
  detector.engine().log().info("crack1*******");
  return true;
}

// Compares addresses, so a namesake does not match, and a null contact matches nothing.
bool contactIs(const eng::Component& detector, const eng::BoxCollider& other, const eng::GameObject* contact) {
  if (&other.gameObject() != contact) return false;
  detector.engine().log().info("crack1*******");
  return true;
}

// Screws count from 1, so n must be 1 to 4: TVScrews with n = 3 reads index 2, (-2.34, -1.42).
eng::Vec2 snapPosition(SnapTable table, int n) {
  static const eng::Vec2 screen[4] = {{2.98f, -1.55f}, {-3.02f, -1.55f}, {3.62f, -2.38f}, {-3.65f, -2.38f}};
  static const eng::Vec2 back[4] = {{2.95f, -1.47f}, {-2.96f, -1.47f}, {-3.64f, -2.35f}, {3.67f, -2.385f}};
  static const eng::Vec2 tv[4] = {{-2.41f, 1.08f}, {2.36f, 1.08f}, {-2.34f, -1.42f}, {2.31f, -1.38f}};
  const auto i = static_cast<std::size_t>(n - 1);
  switch (table) {
    case SnapTable::ScreenScrews: return screen[i];
    case SnapTable::BackScrews: return back[i];
    case SnapTable::TVScrews: return tv[i];
  }
  return {};
}

// Here too n runs from 1 to 4. The edges go round the panel in order, each starting within 0.08 of
// where the one before it ended.
GlueEdge glueEdge(bool laptop, int n) {
  static const GlueEdge laptopEdges[4] = {{{2.01f, 1.83f}, {-3.49f, 1.83f}},
                                          {{-3.49f, 1.83f}, {-3.49f, -1.37f}},
                                          {{-3.49f, -1.36f}, {2.07f, -1.36f}},
                                          {{2.09f, -1.36f}, {2.09f, 1.79f}}};
  static const GlueEdge tabletEdges[4] = {{{0.64f, 1.59f}, {-1.97f, 1.59f}},
                                          {{-1.99f, 1.56f}, {-1.99f, -2.58f}},
                                          {{-1.97f, -2.57f}, {0.66f, -2.57f}},
                                          {{0.66f, -2.57f}, {0.66f, 1.56f}}};
  const auto i = static_cast<std::size_t>(n - 1);
  return laptop ? laptopEdges[i] : tabletEdges[i];
}

void takeFromHand(eng::GameObject& tool) {
  eng::Engine& e = tool.engine();
  if (auto* d = tool.getComponent<DragBase>()) e.destroy(*d);
  if (auto* box = tool.getComponent<eng::BoxCollider>()) e.destroy(*box);
}

// A null detector means it stays on the target; the body and collider go either way.
void switchOff(eng::GameObject& target, eng::Component* detector) {
  eng::Engine& e = target.engine();
  if (detector) e.destroy(*detector);
  if (auto* body = target.getComponent<eng::RigidBody>()) e.destroy(*body);
  if (auto* box = target.getComponent<eng::BoxCollider>()) e.destroy(*box);
}

// Needs a detector and a tool that are not null; sound and afterSpin may be empty. The target is
// fetched first, because switchOff may destroy the detector it is reached through.
void screwReaction(const ScrewReaction& r) {
  eng::GameObject& target = r.detector->gameObject();
  eng::Engine& e = target.engine();
  takeFromHand(*r.tool);
  switchOff(target, r.removeDetector ? r.detector : nullptr);
  if (r.sound) r.sound();
  // A local position, so the snap tables hold for a tool whose parent is placed as they expect.
  r.tool->transform.localPosition = eng::Vec3(r.snap, 0.f);
  for (const auto& h : r.hints) showWhite(e, h, 0.f);
  // The completion must not belong to the detector: CollisionScript is gone by the time it fires.
  e.tweens().rotateAdd(*r.tool, {0.f, 1080.f, 0.f}, 0.7f).setEase(eng::Ease::Linear).onComplete(r.complete);
  e.tweens().rotateAdd(target, {0.f, 0.f, 1080.f}, 0.7f).setEase(eng::Ease::Linear);
  if (r.afterSpin) r.afterSpin();
}

// The clip repeats until stopLoop or another loop replaces it.
void playScrewLoop(eng::Engine& e) {
  if (!SoundManager::instance) return game::reportMissing(e, "a SoundManager");
  SoundManager::instance->PlayLoop(SoundManager::instance->screwSound);
}

void stopLoop(eng::Engine& e) {
  if (!SoundManager::instance) return game::reportMissing(e, "a SoundManager");
  SoundManager::instance->StopLoop();
}

}  // namespace kit
