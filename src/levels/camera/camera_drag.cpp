/*
 * Every callback here picks its branch by the object's name or tag, and flags and a counter in
 * GameManager (circutCheck, lenseCheck, screwDriverCheck, toolCount) tell which turn a reused part
 * is on. A press picks the part up, drag frames compare its position with a world rectangle or a
 * slot, and a landing calls the Camera_s controller for the next step of the story. A release
 * before that puts the part back and restores its looks. The brush and the screwdriver have no
 * drag-frame branch. The helpers in namespace camera serve the other camera drags too.
 */
#include "levels/camera/camera_drag.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/camera/Camera_s.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(camera_drag) { r.base<kit::DragBase>(); }

namespace {

// Where a part must be carried (its world position, strictly inside).
struct Area {
  float xmin, xmax, ymin, ymax;
  bool holds(Vec3 p) const { return kit::DragBase::insideRect(p, xmin, xmax, ymin, ymax); }
};
constexpr Area kOpening{-1.65f, 0.9f, -1.89f, 0.5f};   // the first magnifier over the lens opening
constexpr Area kBoardOut{2.32f, 4.99f, -0.67f, 1.3f};  // the old board carried off to the right
constexpr Area kBoardIn{-3.5f, 1.07f, -2.37f, 1.39f};  // the new board into the camera
constexpr Area kDialer{0.05f, 2.11f, 0.18f, 1.91f};    // the second magnifier over the dialer
constexpr Area kSmudge{-1.27f, 0.82f, -1.6f, 0.05f};   // the cloth on the screen

constexpr Vec3 kMagnifierOn{0.15f, -0.6f, 0.f};
constexpr Vec3 kBoardDropped{2.87f, 1.01f, 0.f};
constexpr Vec3 kMagnifier3On{1.59f, 0.56f, 0.f};

constexpr const char* kOldBoardSprite = "Camera/4_lens/circuit";
constexpr const char* kNewBoardSprite = "Camera/4_lens/new_circuit";

// Gives null when the child is missing, so callers test the result before they touch it.
eng::SpriteRenderer* spriteOfChild(eng::GameObject& o, int i) {
  if (o.transform.childCount() <= i) return nullptr;
  return o.transform.child(i)->gameObject().getComponent<eng::SpriteRenderer>();
}

}  // namespace

namespace camera {

// Callers test this for null; without a controller the landing still shows, and only the next
// story step is left out.
Camera_s* controller(eng::Engine& e) { return game::needComponent<Camera_s>(e, "Camera"); }

// The slot's local x and y are copied to the part, so the two line up only while their parents
// share the same frame. The part is made invisible here, not destroyed.
void settleOnSlot(eng::GameObject& part, eng::GameObject& slot, float size) {
  eng::Engine& e = part.engine();
  kit::showWhite(part, 0.f);
  kit::showWhite(slot, 1.f);
  part.transform.localPosition = {slot.transform.localPosition.x, slot.transform.localPosition.y, 0.f};
  TaskFeedback::full(e);
  e.tweens().scale(slot, {size, size, 1.f}, 0.4f).setEase(eng::Ease::OutElastic);
}

}  // namespace camera

// Covers names that are put together at run time, such as "screw_1a" from slot() and "arrw_1" or
// "pointer_1" from driverHint(). A new numbered part needs its range widened here as well.
std::vector<kit::NameNeed> camera_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("Camera").carrying("Camera_s"),
      object("brushcol").carrying("BoxCollider"),
      object("drivercol").carrying("BoxCollider"),
      numbered("pointer_", 1, 2).carrying("SpriteRenderer"),
      numbered("screw", 1, 2).carrying("BoxCollider"),
      numbered("screw_", 1, 4).carrying("BoxCollider"),
      numbered("arrw_", 1, 4).carrying("SpriteRenderer"),
      numbered("screw_", 1, 4, "a").carrying("SpriteRenderer"),
      object("pointer_4").carrying("SpriteRenderer"),
      object("pointer_5").carrying("SpriteRenderer"),
      object("pointer_6").carrying("SpriteRenderer"),
      object("pointer_7").carrying("SpriteRenderer"),
      object("pointer_10").carrying("SpriteRenderer"),
      object("newcircut").carrying("SpriteRenderer"),
      object("newlensea").carrying("SpriteRenderer"),
      object("dirt_patch").carrying("SpriteRenderer"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}

bool camera_drag::is(const char* name) const { return gameObject().name == name; }

// "screw_2" gives "screw_2a" and "newlense" gives "newlensea".
std::string camera_drag::slot() const { return gameObject().name + "a"; }

bool camera_drag::slotted() const { return gameObject().tag == "screws" || is("newlense"); }

// With toolCount at 2, the front series gives "pointer_2" and the circuit series "arrw_2".
// dueScrew() reads the same flag and count, so the hint and the armed screw belong together.
std::string camera_drag::driverHint() const {
  const GameManager& gm = GameManager::Instance();
  return (gm.screwDriverCheck ? "pointer_" : "arrw_") + std::to_string(gm.toolCount);
}

std::string camera_drag::dueScrew() const {
  const GameManager& gm = GameManager::Instance();
  return (gm.screwDriverCheck ? "screw" : "screw_") + std::to_string(gm.toolCount);
}

// Only the screw due next can feel the tip: the others keep their box colliders off.
void camera_drag::armDueScrew(bool on) {
  // The name is worked out afresh on each call, so press and release reach the same screw only
  // while toolCount stands still.
  if (auto* box = game::needComponent<eng::BoxCollider>(engine(), dueScrew())) box->setEnabled(on);
}

void camera_drag::showBoardChildren(bool on) {
  for (eng::Transform* child : transform().children()) kit::showWhite(child->gameObject(), on ? 1.f : 0.f);
}

void camera_drag::onPress() {
  eng::Engine& e = engine();
  TaskFeedback::click(e);
  if (is("brush")) {
    pickUp("");
    // Turned on for the hold only; onRelease sets it back to false.
    setTrigger("brushcol", true);
  } else if (is("screwdriver")) {
    pickUp(driverHint());
    armDueScrew(true);
    setTrigger("drivercol", true);
  } else if (is("magnifier")) {
    pickUp("pointer_4");
  } else if (is("circut")) {
    // One object plays both boards: circutCheck is true until the old one has been carried out,
    // and the next press then handles the new one.
    const bool oldBoard = GameManager::Instance().circutCheck;
    pickUp(oldBoard ? "pointer_5" : "pointer_6");
    kit::showWhite(e, oldBoard ? "pointer_6" : "pointer_5", 0.f);
    // The picture changes at the press already. A release while circutCheck is still true sets it
    // back and shows the children again.
    if (oldBoard)
      if (auto* s = ownSprite()) s->setSprite(kNewBoardSprite);
    showBoardChildren(false);
  } else if (slotted()) {
    pickUp(slot(), is("newlense") ? 0.5f : 1.f);
  } else if (is("magnifier3")) {
    pickUp("pointer_7");
  } else if (is("cloth")) {
    pickUp("pointer_10");
  }
}

void camera_drag::onDragFrame() {
  eng::Engine& e = engine();
  const Vec3 p = transform().position();
  eng::GameObject& self = gameObject();
  if (is("magnifier")) {
    // The area is tested in world coordinates, while the landing place below is a local position.
    // A magnifier at (0, -1) lands; at (1, -1) it does not, as 1 is past xmax 0.9.
    if (!kOpening.holds(p)) return;
    removeWithCollider();
    if (auto* s = ownSprite()) s->sortingOrder = 20;
    self.transform.localPosition = kMagnifierOn;
    TaskFeedback::brief(e);
    kit::showWhite(e, "pointer_4", 0.f);
    if (Camera_s* c = camera::controller(e)) c->zoomIn();
  } else if (is("circut")) {
    GameManager& gm = GameManager::Instance();
    // Read once, because the flag is cleared further down while this turn is still being finished.
    // The two areas lie apart (the way in ends at x 1.07, the way out starts at 2.32), so a board
    // just carried out is not inside the other area.
    const bool oldBoard = gm.circutCheck;
    if (!(oldBoard ? kBoardOut : kBoardIn).holds(p)) return;
    removeWithCollider();
    if (auto* s = ownSprite()) s->sortingOrder = 30;
    self.transform.localPosition = kBoardDropped;
    if (!oldBoard) {
      if (eng::GameObject* fitted = game::need(e, "newcircut")) {
        kit::showWhite(*fitted, 1.f);
        // The bound keeps the loop inside the child list when the board has fewer than four
        // children.
        for (int i = 0; i < std::min(4, fitted->transform.childCount()); ++i)
          kit::showWhite(fitted->transform.child(i)->gameObject(), 1.f);
      }
      kit::showWhite(self, 0.f);
    }
    TaskFeedback::brief(e);
    kit::showWhite(e, "pointer_5", 0.f);
    kit::showWhite(e, "pointer_6", 0.f);
    Camera_s* c = camera::controller(e);
    // oldCircutOut() runs while circutCheck still reads true; the flag falls afterwards, even when
    // no controller was found.
    if (oldBoard) {
      if (c) c->oldCircutOut();
      gm.circutCheck = false;
    } else if (c) {
      c->showScrewsAgain();
    }
  } else if (slotted()) {
    placeOnSlot();
  } else if (is("magnifier3")) {
    if (!kDialer.holds(p)) return;
    removeWithCollider();
    if (auto* s = ownSprite()) s->sortingOrder = 27;
    // The view is the first child and the inner piece is that child's first child. Orders 27, 28
    // and 29 draw each one over its holder.
    eng::SpriteRenderer* view = spriteOfChild(self, 0);
    eng::SpriteRenderer* inner = self.transform.childCount() > 0 ? spriteOfChild(self.transform.child(0)->gameObject(), 0) : nullptr;
    if (view) view->sortingOrder = 28;
    if (inner) inner->sortingOrder = 29;
    self.transform.localPosition = kMagnifier3On;
    TaskFeedback::brief(e);
    kit::showWhite(e, "pointer_7", 0.f);
    if (view) view->color = eng::kWhite;
    if (inner) inner->color = eng::kWhite;
    if (Camera_s* c = camera::controller(e)) c->magnifier3Zoomed();
  } else if (is("cloth")) {
    if (kSmudge.holds(p)) eachMove([&] { wipe(); });
  }
}

void camera_drag::placeOnSlot() {
  eng::Engine& e = engine();
  eng::GameObject& part = gameObject();
  const std::string slotName = slot();
  if (!slotReached(part.name, slotName)) return;
  eng::GameObject* target = game::need(e, slotName);
  if (!target) return;
  // lenseCheck decides the turn, not the part's tag: true pops the slot to full size and calls for
  // the screwdriver, false pops it to 0.8 and goes on to the dialer.
  const bool circuitScrew = GameManager::Instance().lenseCheck;
  camera::settleOnSlot(part, *target, circuitScrew ? 1.f : 0.8f);
  Camera_s* c = camera::controller(e);
  if (!c) return;
  if (circuitScrew) c->screwDriverInAgain();
  else c->dialerMagnifying();
}

void camera_drag::wipe() {
  eng::Engine& e = engine();
  auto* smudge = game::needComponent<eng::SpriteRenderer>(e, "dirt_patch");
  if (!smudge) return;
  // From alpha 1, steps of 0.009 reach 0 on the 112th move, and the 113th falls through to the
  // ending below. The order matters: the drag is removed before the controller sends the cloth
  // out.
  if (smudge->color.a > 0) {
    // Kept at 0 rather than below; the next move ends the wipe either way.
    smudge->color = eng::Color(1.f, 1.f, 1.f, std::max(0.f, smudge->color.a - kWipeStep));
    return;
  }
  removeWithCollider();
  kit::showWhite(e, "pointer_10", 0.f);
  TaskFeedback::full(e);
  if (Camera_s* c = camera::controller(e)) c->clothOut();
}

void camera_drag::onRelease() {
  eng::Engine& e = engine();
  if (is("brush")) {
    putBack("");
    setTrigger("brushcol", false);
  } else if (is("screwdriver")) {
    putBack(driverHint());
    armDueScrew(false);
    setTrigger("drivercol", false);
  } else if (is("magnifier")) {
    putBack("pointer_4");
  } else if (is("circut")) {
    // The right hint depends on the turn, so putBack gets no name and both pointers are set
    // outright below.
    putBack("");
    const bool oldBoard = GameManager::Instance().circutCheck;
    kit::showWhite(e, "pointer_5", oldBoard ? 1.f : 0.f);
    kit::showWhite(e, "pointer_6", oldBoard ? 0.f : 1.f);
    if (auto* s = ownSprite()) s->setSprite(oldBoard ? kOldBoardSprite : kNewBoardSprite);
    // The new board's children stay hidden, as the press left them.
    if (oldBoard) showBoardChildren(true);
  } else if (slotted()) {
    putBack(slot());
  } else if (is("magnifier3")) {
    putBack("pointer_7");
  } else if (is("cloth")) {
    putBack("pointer_10");
  }
}
