/*
 * Runs three kinds of drag through one component: each phase asks branch() which object it sits on
 * and does that branch's work. A press picks the object up with its hint, a drag frame tests
 * whether the target is reached, and a release puts the object back. Reaching the target ends the
 * drag at once, without waiting for the finger to lift. The compressor and the checker then call
 * the next step on Fridge, while a tape only moves under "tapes" to be counted.
 */
#include "levels/fridge/fridge_drag.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/fridge/Fridge.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(fridge_drag) { r.base<kit::DragBase>(); }

namespace {
// Resting places are local positions, whereas onDragFrame tests world positions against the zones,
// so moving a parent shifts the one and not the other.
constexpr Vec3 kCompressorOut{3.67f, -2.2f, 0.f};
constexpr Vec3 kCompressorHome{0.41f, -2.2f, 0.f};
constexpr Vec3 kCheckerSpot{1.9f, -1.96f, 0.f};
constexpr float kSlotWhileCarried = 0.5f;
}  // namespace

std::vector<kit::NameNeed> fridge_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("Fridge").carrying("Fridge"),
      numbered("tape_", 1, 6, "a").carrying("SpriteRenderer"),
      object("tapes"),
      object("pointer3").carrying("SpriteRenderer"),
      object("pointer5").carrying("SpriteRenderer"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}

fridge_drag::Branch fridge_drag::branch() const {
  // Tapes are known by their tag, whatever their name; the compressor and the checker by their
  // exact names. Another object gets None, and every phase then leaves it alone.
  const eng::GameObject& o = gameObject();
  if (o.tag == "tapes") return Branch::Tape;
  if (o.name == "compressor") return GameManager::Instance().compressorCheck ? Branch::CompressorOut : Branch::CompressorBack;
  if (o.name == "gaschecker") return Branch::Checker;
  return Branch::None;
}

std::string_view fridge_drag::hint(Branch b) const {
  switch (b) {
    case Branch::CompressorOut:
    case Branch::Checker: return "pointer3";
    case Branch::CompressorBack: return "pointer5";
    default: return "";
  }
}

// Keeps the needle one layer above the checker once it is set down: 19 over the body's 18. It is
// 61 in the hand and 21 after a return.
void fridge_drag::setChildOrder(int order) {
  if (transform().childCount() == 0) return game::reportMissing(engine(), "the needle under \"gaschecker\"");
  if (auto* s = transform().child(0)->gameObject().getComponent<eng::SpriteRenderer>()) s->sortingOrder = order;
}

void fridge_drag::onPress() {
  TaskFeedback::click(engine());
  const Branch b = branch();
  switch (b) {
    case Branch::Tape: pickUp(gameObject().name + "a", kSlotWhileCarried); break;
    case Branch::CompressorOut:
    case Branch::CompressorBack: pickUp(hint(b)); break;
    case Branch::Checker:
      pickUp(hint(b));
      setChildOrder(61);
      break;
    case Branch::None: break;
  }
}

void fridge_drag::onDragFrame() {
  const Vec3 p = transform().position();
  switch (branch()) {
    case Branch::Tape: placeTape(); break;
    case Branch::CompressorOut:
      if (inOuter(p)) {
        place(kCompressorOut, 20, "pointer3");
        if (auto* c = game::needComponent<Fridge>(engine(), "Fridge")) c->checkerIn();
        // From here on branch() answers CompressorBack for the compressor, so its next drag aims
        // at the bay. The flag is cleared after checkerIn, which therefore still runs with it set.
        GameManager::Instance().compressorCheck = false;
      }
      break;
    case Branch::CompressorBack:
      // The two zones never overlap: this one ends at x 1.37 and the outer one starts at 2.1.
      if (inInner(p)) {
        place(kCompressorHome, 12, "pointer5");
        if (auto* c = game::needComponent<Fridge>(engine(), "Fridge")) c->checkerAgain();
      }
      break;
    case Branch::Checker:
      if (inOuter(p)) {
        place(kCheckerSpot, 18, "pointer3");
        setChildOrder(19);
        if (auto* c = game::needComponent<Fridge>(engine(), "Fridge")) c->checkGas();
      }
      break;
    case Branch::None: break;
  }
}

void fridge_drag::placeTape() {
  eng::Engine& e = engine();
  eng::GameObject& tape = gameObject();
  // For a tape called "tape_3" the slot is "tape_3a".
  const std::string slot = tape.name + "a";
  if (!slotReached(tape.name, slot)) return;
  // slotReached took the drag away; its collider goes too, so the tape ignores further touches.
  removeWithCollider();
  if (eng::GameObject* tapes = game::need(e, "tapes")) tape.transform.setParent(&tapes->transform, true);
  kit::showWhite(tape, 0.f);
  kit::showWhite(e, slot, 1.f);
  TaskFeedback::full(e);
}

// The drag is removed before the position is set, so that it cannot pull the object back to the
// finger.
void fridge_drag::place(Vec3 local, int order, std::string_view hintName) {
  eng::Engine& e = engine();
  eng::GameObject& o = gameObject();
  removeWithCollider();
  TaskFeedback::brief(e);
  if (auto* s = ownSprite()) s->sortingOrder = order;
  kit::showWhite(e, hintName, 0.f);
  o.transform.localPosition = local;
}

void fridge_drag::onRelease() {
  const Branch b = branch();
  switch (b) {
    case Branch::Tape: putBack(gameObject().name + "a"); break;
    case Branch::CompressorOut:
    case Branch::CompressorBack: putBack(hint(b)); break;
    case Branch::Checker:
      putBack(hint(b));
      setChildOrder(21);
      break;
    case Branch::None: break;
  }
}
