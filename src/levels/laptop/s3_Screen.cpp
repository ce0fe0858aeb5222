/*
 * Runs the screen-removal scene as a chain of timed moves, in which the end of one step calls the
 * next. The chain pauses where the player must act: a button tap, a drop reported by s3_drag
 * through moveChip or plier, or a screw detector calling rePosTool. btnCheck tells which tool is
 * on offer, while screwCount and the global toolCount track the screws. laptopPlayed() picks the
 * branch at the forks, and both branches meet in the inherited voltmeter check, whose afterMeter
 * leads to textOutside and the closing steps.
 */
#include "levels/laptop/Played.h"
#include "levels/laptop/s3_Screen.h"

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/TaskFeedback.h"
#include "kit/Controls.h"
#include "kit/CollisionScript.h"
#include "kit/SceneEnd.h"
#include "levels/laptop/s3_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;

ENG_REFLECT(s3_Screen) {
  r.base<VoltmeterCheck>();
  // Named by the tool buttons and the screw detectors (CollisionScript).
  ENG_METHODS(s3_Screen, tapBtn, rePosTool, textOutside, next);
  // The check's opening and its text under the names this scene gives them.
  r.method("popUp", &VoltmeterCheck::openMeter);
  r.method("showText", &VoltmeterCheck::meterText);
}

const VoltmeterCheck::Values s3_Screen::kMeter = {
    .openEase = Ease::OutElastic,
    // The probes wait wholly in sight, tips 0.1 clear of the bottom edge.
    .w1 = {-1.34f, -2.45f, 1.f},
    .w2 = {-1.89f, -2.45f, 1.f},
    .textFirst = true,
    .wireHint = "arrw2",
    .wireZone = {-1.49f, 0.69f, -2.22f, -0.34f},
    .wireCue = {.otherSound = true, .feedback = Cue::Feedback::Brief},
    .p1 = {0.22f, -2.04f, 0.f},
    .p2 = {-1.04f, -2.04f, 0.f},
    .needleHint = "arrw3",
    .needleTime = 0.7f,
    .steadyReading = true,
    .blinkSprite = "low",
    .closeCue = {},
    .closeWhistle = Whistle::BeforeShrink,
    // Above the opened tablet's top edge.
    .textAt = {-0.2f, 2.25f, 1.f},
};

namespace {

constexpr Vec3 kBtn1 = s3_Screen::kBtn1;
constexpr Vec3 kBtn2 = s3_Screen::kBtn2;
constexpr Vec3 kBtn1Gone{9.f, kBtn1.y, 1.f};
constexpr Vec3 kBtn2Gone{9.f, kBtn2.y, 1.f};
// The tools wait upright in the caddy on the desk, left of the device.
constexpr Vec3 kChipWait{-4.25f, -0.35f, 1.f};
constexpr Vec3 kToolWait{-4.25f, -0.3f, 1.f};
// A screw's detector takes the screwdriver from the finger drawn as it was while carried, on top of
// everything; back in its caddy it stands behind the caddy's front again.
constexpr int kInCaddyOrder = 20;
constexpr Vec3 kPulse{0.9f, 0.9f, 1.f};
constexpr Vec3 kBodyGone{-11.5f, -0.4f, 1.f};
constexpr float kInsideFollows = 0.65f;  // s after the body is sent away (it leaves after 0.3 s)
constexpr Vec3 kTabletBottomIn = s3_Screen::kTabletBottomIn;
constexpr Vec3 kTextGone{-0.2f, 5.4f, 1.f};  // above the view
constexpr int kScrews = 4;  // hold the laptop's bottom plate
constexpr const Vec3 (&kScrewOutLaptop)[kScrews] = s3_Screen::kScrewOutLaptop;
constexpr Vec3 kScrewOutTablet[kScrews] = {{-3.52f, -2.17f, 1.f}, {-3.37f, 2.48f, 1.f}, {-3.28f, 2.47f, 1.f}, {-3.5f, -2.46f, 1.f}};

}  // namespace

s3_Screen::s3_Screen() : VoltmeterCheck(kMeter) {}

void s3_Screen::start() {
  screens::openRepair(*this);
  // The count lives in GameManager, shared between scenes, so it is reset here; s3_drag uses it as
  // the number of the screw hint to show, starting from 1.
  GameManager::Instance().toolCount = 1;
  shutNeedle();
  const bool isLaptop = laptopPlayed();
  engine().log().info(isLaptop ? "a" : "b");
  for (const auto* shown : {&body, &underside, &battery}) showPlayed(*shown);
  if (bg) bg->setSprite(isLaptop ? "s1_Laptop/bg1" : "s1_Laptop/bg2");
  kit::setSprite(text(), isLaptop ? "s1_Laptop/d/text" : "s1_Laptop/b/text2");
  if (isLaptop) {
    slideButtonsIn();
  } else {
    steps.moveLocal(edgeTool, kChipWait, 0.7f).ease(Ease::OutElastic).then(&s3_Screen::dragChip);
  }
}

void s3_Screen::slideButtonsIn() {
  steps.moveLocal(buttons[1], kBtn1, 0.7f).delay(0.1f).ease(Ease::OutElastic);
  // The next step hangs on the later button: the first lands at 0.8 s, this one at 1.0 s, so
  // nothing is offered while a button still moves.
  steps.moveLocal(buttons[2], kBtn2, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&s3_Screen::gridBtn);
}

// ---- Edge tool (tablet) --------------------------------------------------------------------------

void s3_Screen::dragChip() { edgeTool.offer(steps, kPulse); }

// First of four straight legs round the glass: down at x -1.33, right along y -2.5, up at x 1.28,
// left along y 1.61. s3_drag has already set the tool at the top left corner, turned to -90
// degrees; each later leg adds a quarter turn.
void s3_Screen::moveChip(eng::GameObject& chip) {
  steps.moveLocal(chip, {-1.33f, -2.5f, 1.f}, 0.8f).ease(Ease::Linear).then(&s3_Screen::chipPos2);
}

void s3_Screen::chipLeg(Vec3 turn, Vec3 to, void (s3_Screen::*next)()) {
  if (!edgeTool) return;
  edgeTool->transform.setLocalEulerAngles(turn);
  steps.moveLocal(edgeTool, to, 0.8f).ease(Ease::Linear).then(next);
}

void s3_Screen::chipPos2() { chipLeg({0.f, 0.f, 0.f}, {1.28f, -2.5f, 1.f}, &s3_Screen::chipPos3); }
void s3_Screen::chipPos3() { chipLeg({0.f, 0.f, 90.f}, {1.28f, 1.61f, 1.f}, &s3_Screen::chipPos4); }
void s3_Screen::chipPos4() { chipLeg({0.f, 0.f, -180.f}, {-1.24f, 1.61f, 1.f}, &s3_Screen::chipOut); }

void s3_Screen::chipOut() {
  steps.moveLocal(edgeTool, {-8.5f, -1.65f, 1.f}, 0.8f).ease(Ease::OutBack).then(&s3_Screen::showBtns);
}

void s3_Screen::showBtns() {
  if (laptopPlayed()) return slideButtonsIn();
  steps.moveLocal(buttons[1], kBtn1, 0.7f).ease(Ease::OutElastic).then(&s3_Screen::gridBtn);
}

// ---- Tool buttons and tools ----------------------------------------------------------------------

void s3_Screen::gridBtn() {
  // Raised before use: from 0, the first call offers button 1 and the second button 2. dragTool
  // looks up its tool by the same number, so an extra call would skip a tool.
  btnCheck += 1;
  kit::offerButton(buttons[btnCheck]);
}

void s3_Screen::tapBtn(int num) {
  // The used button stays half transparent.
  kit::tapButton(steps, buttons[num], hits[num]);
  if (!tool(num)) return;
  steps.moveLocal(*tool(num), kToolWait, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&s3_Screen::dragTool);
}

// Comes after a button tap and again from item2Pos after a screw; btnCheck is still 2 then, so the
// screwdriver is offered once more.
void s3_Screen::dragTool() {
  const kit::Tool<s3_drag>* t = tool(btnCheck);
  if (!t || !t->get()) return;
  (*t)->transform.localScale = {1.f, 1.f, 1.f};
  if (auto* s = (*t)->getComponent<eng::SpriteRenderer>()) s->sortingOrder = kInCaddyOrder;
  t->offer(steps, kPulse);
}

// ---- Plier -----------------------------------------------------------------------------------------

void s3_Screen::plier(eng::GameObject& tool) {
  // The glass hangs on the plier by now and turns with it: 2 degrees on the laptop, from -47 to
  // -45, and 19 on the tablet, from -54 to -73.
  steps.rotate(tool, {0.f, 0.f, laptopPlayed() ? -45.f : -73.f}, 0.5f).ease(Ease::Linear).then(&s3_Screen::plierOut);
}

void s3_Screen::plierOut() {
  steps.moveLocal(plier_, {-9.f, -1.58f, 1.f}, 0.7f).ease(Ease::Linear).then(&s3_Screen::laptopOut);
}

void s3_Screen::laptopOut() {
  steps.moveLocal(body.played(), kBodyGone, 0.7f).delay(0.3f).ease(Ease::Linear);
  // Its inside comes in as it goes, so the room is never empty.
  flipLaptop();
}

void s3_Screen::flipLaptop() {
  const bool isLaptop = laptopPlayed();
  // Timed from the same moment as the body's exit: the body moves from 0.3 s to 1.0 s, this from
  // 0.65 s to 1.35 s, so the two overlap for 0.35 s.
  kit::Step in = steps.moveLocal(underside.played(), isLaptop ? kLaptopBottomIn : kTabletBottomIn, 0.7f)
                     .delay(kInsideFollows).ease(Ease::OutBack);
  if (isLaptop) in.then(&s3_Screen::gridBtn);
  else in.then(&VoltmeterCheck::openMeter);
}

// ---- Screwdriver (laptop) --------------------------------------------------------------------------

void s3_Screen::rePosTool() {
  screwCount += 1;
  // toolCount runs one ahead of screwCount: after the first screw they are 2 and 1, after the
  // fourth 5 and 4, which is how item2Pos knows that no screw is left.
  GameManager::Instance().toolCount += 1;
  const bool isLaptop = laptopPlayed();
  const int i = screwCount - 1;
  if (i < 0 || i >= kScrews) return;
  const Vec3 out = isLaptop ? kScrewOutLaptop[i] : kScrewOutTablet[i];
  // The screws are numbered from 1 and the position tables from 0, hence the two indices.
  steps.moveLocal(screws[screwCount], out, isLaptop ? 0.7f : 1.f).ease(Ease::OutBack).then(&s3_Screen::item2Pos);
}

void s3_Screen::item2Pos() {
  eng::Engine& e = engine();
  if (GameManager::Instance().toolCount <= kScrews)
    steps.moveLocal(driver, kToolWait, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&s3_Screen::dragTool);
  else
    steps.moveLocal(driver, {-9.f, -0.3f, 1.f}, 0.7f).ease(Ease::OutBack).then(&s3_Screen::BtnsOut);
  // Called at once, not chained: feedback and sound come when the screw has landed, while the
  // screwdriver's move is only starting.
  TaskFeedback::brief(e);
  kit::playTapSound(e);
}

void s3_Screen::BtnsOut() {
  steps.moveLocal(buttons[1], kBtn1Gone, 0.7f).delay(0.1f).ease(Ease::OutElastic);
  steps.moveLocal(buttons[2], kBtn2Gone, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&VoltmeterCheck::openMeter);
}

// ---- End ---------------------------------------------------------------------------------------------

void s3_Screen::textOutside() {
  // The stars and the arrow are chained to this move, so they wait until the text has left the
  // view.
  steps.moveLocal(text(), kTextGone, 0.7f).ease(Ease::OutBack).then(&s3_Screen::shownext);
}

void s3_Screen::shownext() {
  kit::playStars(engine());
  kit::bringNext(steps);
}

void s3_Screen::next() { LoadingScreen::handOff(engine(), scenes::kChips); }
