/*
 * Runs the camera repair as a chain of short steps: one step slides an object in, the end of that
 * tween offers it to the finger, and a later contact or tap calls the step that follows. Series of
 * equal parts run as loops through the same steps, with a counter raised on entry deciding between
 * another round and the way out. The screw series share GameManager's toolCount, so it has to be
 * back at 0 before each of them begins. The GameManager flags are switched at the turns between
 * series, because the same tools are used more than once.
 */
#include "levels/camera/Camera_s.h"

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/ButtonEffect.h"
#include "kit/Controls.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "kit/PingPongEffect.h"
#include "levels/camera/battery_drag.h"
#include "levels/camera/brushCol.h"
#include "levels/camera/camera_drag.h"
#include "levels/camera/camscrew_drag.h"
#include "levels/camera/circuitCol.h"
#include "levels/camera/tube_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/HashTween.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"
#include "screens/LevelEnd.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using std::to_string;

// The steps that scene buttons name; the rest are chained in code or called by the tools.
ENG_REFLECT(Camera_s) {
  // The scene refers to fields and steps by these names, odd spellings included, so renaming one
  // here means changing the scene's binding as well.
  ENG_FIELDS(Camera_s, checkDirt, maginify2, batteryCount, newBateryCount, camBack, camFront, picCount);
  ENG_METHODS(Camera_s, camBtn, tapLense, tapLid, tapCell, tapSwitchCam, captureBtn, camBtns, home, replay, rate);
}

namespace {

// The scales a tool waits at and pulses to while it waits for the finger.
constexpr Vec3 flat(float s) { return {s, s, 1.f}; }
// A waiting tool shrinks from 1 to 0.85 and back. The magnifiers, the new lens and the front
// screws pass their own pairs, in which the second scale is the larger.
constexpr Vec3 kFull = flat(1.f);
constexpr Vec3 kPulse = flat(0.85f);

// Where things rest while they wait for the finger, and where they leave to (local positions).
constexpr Vec3 kBtnRest{3.86f, 0.f, 1.f};
constexpr Vec3 kBtnGone{9.f, 0.f, 1.f};
// The tools wait on the wall rails beside the camera (its backdrop draws them): the brush on the left hook,
// the screwdriver in a clip of the left or the right rail. They come and go level with where they wait.
constexpr Vec3 kBrushRest{-4.15f, -0.06f, 1.f};
constexpr Vec3 kBrushGone{-8.5f, -0.06f, 1.f};
constexpr Vec3 kDriverFront{-3.55f, 0.63f, 1.f};
constexpr Vec3 kDriverGone{-8.5f, 0.63f, 1.f};
constexpr Vec3 kLenseGone{0.47f, -7.f, 1.f};
constexpr Vec3 kMagnifierRest{3.22f, 0.12f, 1.f};
constexpr Vec3 kDriverZoom{3.95f, 0.63f, 1.f};
constexpr Vec3 kBoardGone{10.5f, 0.5f, 1.f};
constexpr Vec3 kGlueRest{4.35f, -1.47f, 1.f};  // standing on its end in the parts tray
constexpr Vec3 kGlueRunEnd{0.4f, -1.79f, 1.f};  // world: the glue line across the board's place
constexpr Vec3 kGlueGone{9.5f, -1.47f, 1.f};
constexpr Vec3 kBoardRest{3.37f, 0.5f, 1.f};
constexpr int kDirtSpots = 4;  // brushed off the front
// Indexed from 0 while the screws are numbered from 1, so entry 0 belongs to "screw_1". The delays
// below follow the same order.
constexpr Vec3 kCircuitScrewRest[Camera_s::kCircuitScrews] = {{2.29f, 1.65f, 1.f}, {3.13f, 1.65f, 1.f}, {3.18f, 0.75f, 1.f}, {2.29f, 0.75f, 1.f}};
constexpr float kCircuitScrewDelay[Camera_s::kCircuitScrews] = {0.1f, 0.3f, 0.5f, 0.7f};
constexpr Vec3 kDriverAgain = kDriverZoom;
constexpr Vec3 kDriverAgainGone{9.f, 0.63f, 1.f};
constexpr Vec3 kZoomGone{11.5f, -0.67f, 1.f};

// The new lens and the new screws wait on the parts tray beside the camera ("partsTray", local
// (4.42, -2.02): top at world y -1.8).
constexpr Vec3 kNewLenseRest{4.15f, -1.28f, 1.f};
constexpr Vec3 kFrontScrewRest[2] = {{3.78f, -1.87f, 1.f}, {5.06f, -1.87f, 1.f}};
constexpr Vec3 kDriverBack = kDriverFront;
constexpr Vec3 kDriverBackGone = kDriverGone;
constexpr Vec3 kMagnifier3Rest{3.36f, -0.4f, 1.f};
constexpr Vec3 kMagnifier3Gone{10.f, 0.56f, 1.f};
constexpr Vec3 kGlueDialerRest = kGlueRest;
constexpr Vec3 kGlueDialerRunEnd{2.13f, 1.39f, 1.f};
constexpr Vec3 kGlueDialerGone = kGlueGone;
constexpr Vec3 kCellRest{4.91f, -1.75f, 1.f};  // standing in the parts tray
constexpr Vec3 kLidRest{4.32f, -0.73f, 1.f};  // standing on the bench, leaning on the wall
constexpr Vec3 kSwitchRest{3.78f, 0.f, 1.f};
constexpr Vec3 kSwitchGone{9.f, 0.f, 0.f};
constexpr Vec3 kClothRest{-3.52f, -1.76f, 1.f};  // lying on the table
constexpr Vec3 kClothGone{-9.f, -1.76f, 1.f};
// The three ways on stand in a column beside the finished camera, clear of its body (right edge x 2.43).
constexpr Vec3 kHomeRest{3.7f, 1.1f, 1.f};
constexpr Vec3 kReplayRest{3.7f, -0.33f, 1.f};
constexpr Vec3 kRateRest{3.7f, -1.88f, 1.f};
// The last level opens nothing; the leave box says nothing is lost.
constexpr screens::LevelEnd kEnd{};


}  // namespace

// The tint is white whatever colour the object had, so a fade changes more than the alpha on a
// tinted sprite. With `then` left at nullptr the fade starts no further step.
void Camera_s::fade(eng::GameObject* o, float alpha, float seconds, void (Camera_s::*then)()) {
  steps.color(o, eng::Color(1.f, 1.f, 1.f, alpha), seconds).then(then);
}

// ---- Start and every frame ---------------------------------------------------------------------------

void Camera_s::start() {
  screens::openRepair(*this);
  GameManager& gm = GameManager::Instance();
  gm.toolCount = 0;
  // True is the state for the first use of each tool. Later steps clear the flags one at a time:
  // screwDriverCheck in dragDriver, lenseCheck in dragNewLense, camScrews in dragSecondTime,
  // tubeCheck in dragBottle and batteryCheck in nextBattery.
  gm.screwDriverCheck = gm.lenseCheck = gm.camScrews = gm.tubeCheck = gm.batteryCheck = true;
  steps.moveLocal(btn, kBtnRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::showBtn);
}

// Polls for the end of the brushing, which has no tween to report it: the work is done on the
// frame when "dirt" has exactly four children. Setting checkDirt makes this happen once; otherwise
// the brush would be sent off again on every frame.
void Camera_s::update() {
  if (checkDirt) return;
  if (!dirt || dirt->transform.childCount() != kDirtSpots) return;
  eng::Engine& e = engine();
  if (brush) {
    // Taken out of the hand before the tween starts, so that the finger and the tween do not both
    // place the brush.
    kit::takeFromHand(*brush);
    steps.moveLocal(brush, kBrushGone, 1.f).delay(0.3f).ease(Ease::InOutBack).then(&Camera_s::btnOut);
  }
  TaskFeedback::full(e);
  checkDirt = true;
}

// ---- Opening and cleaning ----------------------------------------------------------------------------

void Camera_s::showBtn() { kit::offerButton(btn); }

// A tap that spendButton refuses stops here, before the brush's slide-in could be started a second
// time.
void Camera_s::camBtn() {
  if (!kit::spendButton(btn)) return;
  if (auto* hit = btnHit->getComponent<eng::ParticleSystem>()) hit->play();
  btn->transform.localScale = {1.f, 1.f, 1.f};
  fade(btn, 0.5f, 1.f);
  steps.moveLocal(brush, kBrushRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragBrush);
}

void Camera_s::dragBrush() { brush.offerAt(steps, kFull, kPulse); }

// ---- Front screws and lens ---------------------------------------------------------------------------

void Camera_s::btnOut() { steps.moveLocal(btn, kBtnGone, 1.f).ease(Ease::OutBack).then(&Camera_s::showDriver); }

void Camera_s::showDriver() {
  steps.moveLocal(driver, kDriverFront, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragDriver);
}

// Counts the round on entry, so toolCount is the number of the screw due while the driver is out.
// Front series: 1 and 2 offer the driver, 3 exceeds kFrontScrews, clears the flag and sets the
// count back to 0. The circuit series then runs 1 to 4 and leaves at 5 through removeChip.
void Camera_s::dragDriver() {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  gm.toolCount += 1;
  if (gm.screwDriverCheck && gm.toolCount > kFrontScrews) {
    e.log().info("screws removed");
    gm.screwDriverCheck = false;
    gm.toolCount = 0;
    steps.moveLocal(driver, kDriverGone, 1.f).ease(Ease::OutElastic).then(&Camera_s::lenseOut);
    return;
  }
  if (!gm.screwDriverCheck && gm.toolCount > kCircuitScrews) {
    e.log().info("chips screws removed");
    steps.moveLocal(driver, kDriverGone, 1.f).ease(Ease::OutElastic).then(&Camera_s::removeChip);
    return;
  }
  driver.offerAt(steps, kFull, kPulse);
}

// Drops the screw just loosened and leads back to dragDriver. It reads toolCount without changing
// it, since dragDriver does the counting. The flag picks both the screw set and the way back:
// showDriver waits beside the camera, screwDriverIn beside the zoom view. A missing screw ends the
// chain here.
void Camera_s::rePos() {
  GameManager& gm = GameManager::Instance();
  const bool front = gm.screwDriverCheck;
  eng::GameObject* screw = front ? frontScrews[gm.toolCount] : circuitScrews[gm.toolCount];
  if (!screw) return;
  // It drops away where it was.
  steps.moveLocal(*screw, {screw->transform.localPosition.x, -5.f, 1.f}, 1.f)
      .ease(Ease::Linear)
      .then(front ? &Camera_s::showDriver : &Camera_s::screwDriverIn);
}

void Camera_s::lenseOut() {
  kit::setButton(lens, true, lensArrow);
}

// The button goes off before the lens moves, so a second tap during the slide cannot start the
// magnifier step twice.
void Camera_s::tapLense() {
  kit::setButton(lens, false, lensArrow);
  steps.moveLocal(lens, kLenseGone, 1.f).ease(Ease::OutBack).then(&Camera_s::showMagnifiyingGlass);
}

void Camera_s::showMagnifiyingGlass() {
  steps.moveLocal(magnifier, kMagnifierRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragMG);
}

void Camera_s::dragMG() { magnifier.offerAt(steps, flat(0.4f), flat(0.55f)); }

// The view has to be active before it can be seen growing. Both fades end after 1 s, but the next
// step hangs on the scaling, which ends after 0.2 + 2 = 2.2 s, so the driver comes in when the
// view has its full size.
void Camera_s::zoomIn() {
  eng::Engine& e = engine();
  if (eng::GameObject* zoom = maginify2.get()) zoom->setActive(true);
  else game::reportMissing(e, "the zoom view (maginify2)");
  fade(magnifier, 0.f, 1.f);
  fade(blackLayer, 1.f, 1.f);
  steps.scale(zoomView, {1.f, 1.f, 1.f}, 2.f).delay(0.2f).ease(Ease::Linear).then(&Camera_s::screwDriverIn);
}

// ---- Circuit screws, board and glue ------------------------------------------------------------------

void Camera_s::screwDriverIn() {
  steps.moveLocal(driver, kDriverZoom, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragDriver);
}

// circutCheck tells the two uses of the board apart: true while the old one is to be taken out,
// false from dragCircut2 on, when it is to be put in. If the board cannot be offered, the flag and
// the arrow stay as they were.
void Camera_s::removeChip() {
  if (!board.offer()) return;
  board->transform.localScale = {1.f, 1.f, 1.f};
  kit::showWhite(boardOutArrow, 1.f);
  GameManager::Instance().circutCheck = true;
}

// Shrinks the board to half size before it leaves. The same object returns as the new board in
// circut2In, and dragCircut2 offers it with kFull as its resting scale.
void Camera_s::oldCircutOut() {
  steps.scale(board, {0.5f, 0.5f, 1.f}, 1.f).ease(Ease::Linear).then(&Camera_s::oldOut);
}

void Camera_s::oldOut() { steps.moveLocal(board, kBoardGone, 1.f).delay(0.5f).ease(Ease::OutBack).then(&Camera_s::glueIn); }

void Camera_s::glueIn() { steps.moveLocal(glue, kGlueRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragGlue); }

void Camera_s::dragGlue() { glue.offerAt(steps, kFull, kPulse); }

// Two motions run together: the body rocks through a hash tween while the whole bottle travels. At
// 0.5 s a swing, the 2 s run holds four swings. The run's end is a world position, hence move and
// not moveLocal.
void Camera_s::spreadGlue() {
  if (eng::GameObject* body = glueBody)
    engine().hashTweens().rotateTo(*body, {{"z", 22.f}, {"time", 0.5f}, {"easeType", std::string("linear")},
                                    {"looptype", std::string("pingPong")}});
  steps.move(glue, kGlueRunEnd, 2.f).ease(Ease::Linear).then(&Camera_s::stopGlue);
}

void Camera_s::stopGlue() {
  // The ping-pong rocking has no end of its own, so without this stop the bottle would go on
  // rocking while it leaves and when it is used again for the dialer.
  if (eng::GameObject* body = glueBody) engine().hashTweens().stop(*body);
  if (glueDrops) glueDrops->stop();
  steps.moveLocal(glue, kGlueGone, 1.f).ease(Ease::OutBack).then(&Camera_s::circut2In);
}

void Camera_s::circut2In() { steps.moveLocal(board, kBoardRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragCircut2); }

void Camera_s::dragCircut2() {
  board.offerAt(steps, kFull, kPulse);
  kit::showWhite(boardInArrow, 1.f);
  GameManager::Instance().circutCheck = false;
}

// ---- Putting the circuit screws back -----------------------------------------------------------------

void Camera_s::showScrewsAgain() {
  for (int n = 1; n <= kCircuitScrews; ++n) {
    kit::Step s = steps.moveLocal(circuitScrews[n], kCircuitScrewRest[n - 1], 1.f)
                      .delay(kCircuitScrewDelay[n - 1])
                      .ease(Ease::OutElastic);
    // The last screw has the longest delay and lands after 0.7 + 1 = 1.7 s, when the other three
    // are already in place, so its completion can stand for all four.
    if (n == kCircuitScrews)
      s.then([this] {
        // dragDriver left the count at 5. Without the reset the next step would raise it to 6 and
        // skip all four screws.
        GameManager::Instance().toolCount = 0;
        // The detector from the removal comes off each screw before the screws are offered;
        // dragScrewsAgain gives each one a circuitCol in its place when its turn comes.
        for (int k = 1; k <= kCircuitScrews; ++k)
          if (eng::GameObject* s = circuitScrews[k])
            if (auto* old = s->getComponent<brushCol>()) engine().destroy(*old);
        dragScrewsAgain();
      });
  }
}

// One round for each screw: counts 1 to 4 offer that screw, and rePosAgain returns here once the
// driver is back at its place. At 5 the driver leaves and the zoom view follows it.
void Camera_s::dragScrewsAgain() {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  gm.toolCount += 1;
  if (gm.toolCount <= kCircuitScrews) {
    const auto* screw = circuitScrews.at(gm.toolCount);
    // The detector is added after a successful offer and to the screw due alone, so the screws
    // still waiting have none yet.
    if (screw->offerAt(steps, kFull, kPulse)) screw->add<circuitCol>();
    return;
  }
  e.log().info("fixed");
  steps.moveLocal(driver, kDriverAgainGone, 1.f).ease(Ease::OutBack).then(&Camera_s::magnifier2Out);
}

void Camera_s::screwDriverInAgain() {
  steps.moveLocal(driver, kDriverAgain, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragScrewDriverAgain);
}

void Camera_s::dragScrewDriverAgain() { driver.offerAt(steps, kFull, kPulse); }

void Camera_s::rePosAgain() {
  steps.moveLocal(driver, kDriverAgain, 0.7f).ease(Ease::OutBack).then(&Camera_s::dragScrewsAgain);
}

void Camera_s::magnifier2Out() { steps.moveLocal(zoomView, kZoomGone, 0.7f).ease(Ease::OutBack).then(&Camera_s::layerOut); }

// The layer is faded and not moved away, because magnifier3Zoomed uses it again behind the second
// magnifier.
void Camera_s::layerOut() { fade(blackLayer, 0.f, 0.7f, &Camera_s::newLenseIn); }

// ---- New lens and front screws -----------------------------------------------------------------------

void Camera_s::newLenseIn() { steps.moveLocal(newLens, kNewLenseRest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragNewLense); }

// From here on lenseCheck is false, which marks the series with the new lens as opposed to the
// start of the level.
void Camera_s::dragNewLense() {
  newLens.offerAt(steps, flat(0.5f), flat(0.6f));
  GameManager::Instance().lenseCheck = false;
}

// Brings the two front screws back. They land after 1.5 s and 1.7 s, so the second one carries the
// next step. The count, still 5 from the circuit screws, is set to 0 first because dragCamScrews
// raises it on entry.
void Camera_s::dialerMagnifying() {
  steps.moveLocal(frontScrews[1], kFrontScrewRest[0], 1.f).delay(0.5f).ease(Ease::OutElastic).then(nullptr);
  steps.moveLocal(frontScrews[2], kFrontScrewRest[1], 1.f).delay(0.7f).ease(Ease::OutElastic).then([this] {
    GameManager::Instance().toolCount = 0;
    dragCamScrews();
  });
}

// Works like dragScrewsAgain for two screws: 1 and 2 are offered, and rePosScrewDriver leads back
// here after each. At 3 the driver leaves and the second magnifier comes in.
void Camera_s::dragCamScrews() {
  GameManager& gm = GameManager::Instance();
  gm.toolCount += 1;
  if (gm.toolCount <= kFrontScrews) {
    frontScrews.at(gm.toolCount)->offerAt(steps, flat(1.f), flat(1.28f));
    return;
  }
  steps.moveLocal(driver, kDriverBackGone, 0.7f).ease(Ease::OutElastic).then(&Camera_s::magnifier3In);
}

void Camera_s::screwDriver() { steps.moveLocal(driver, kDriverBack, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragSecondTime); }

// Together the two flags name the driver's series: both true takes the front screws out,
// screwDriverCheck false is the circuit board, and screwDriverCheck true with camScrews false puts
// the front screws back in.
void Camera_s::dragSecondTime() {
  driver.offerAt(steps, kFull, kPulse);
  GameManager& gm = GameManager::Instance();
  gm.screwDriverCheck = true;
  gm.camScrews = false;
}

void Camera_s::rePosScrewDriver() {
  if (!driver) return;
  // Set upright before the slide, so that a turn left over from the screw is not carried into the
  // next round.
  driver->transform.setLocalEulerAngles({0.f, 0.f, 0.f});
  steps.moveLocal(driver, kDriverBack, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragCamScrews);
}

// ---- Dialer ------------------------------------------------------------------------------------------

void Camera_s::magnifier3In() { steps.moveLocal(magnifier3, kMagnifier3Rest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragMagnifier3); }

void Camera_s::dragMagnifier3() { magnifier3.offerAt(steps, flat(0.4f), flat(0.5f)); }

void Camera_s::magnifier3Zoomed() {
  fade(blackLayer, 1.f, 1.f);
  steps.scale(magnifier3, {0.7f, 0.7f, 1.f}, 1.f).ease(Ease::Linear).then(&Camera_s::glueBottleIn);
}

void Camera_s::glueBottleIn() { steps.moveLocal(glue, kGlueDialerRest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragBottle); }

// This is the bottle that glued the board. tubeCheck, true since the start, goes false to mark its
// second use, on the dialer.
void Camera_s::dragBottle() {
  glue.offerAt(steps, kFull, kPulse);
  GameManager::Instance().tubeCheck = false;
}

void Camera_s::glueSpread() { steps.moveLocal(glue, kGlueDialerRunEnd, 1.2f).ease(Ease::Linear).then(&Camera_s::showRealDialer); }

// The glued dialer appears while the bottle is still at the end of its run; the drops are stopped
// 0.7 s later, in glueBottleOut.
void Camera_s::showRealDialer() { fade(newDialerGlued, 1.f, 0.7f, &Camera_s::glueBottleOut); }

void Camera_s::glueBottleOut() {
  if (glueDrops) glueDrops->stop();
  if (glue) glue->transform.setLocalEulerAngles({0.f, 0.f, 0.f});
  steps.moveLocal(glue, kGlueDialerGone, 0.7f).ease(Ease::OutBack).then(&Camera_s::mangnifier3Out);
}

void Camera_s::mangnifier3Out() { steps.moveLocal(magnifier3, kMagnifier3Gone, 1.f).ease(Ease::Linear).then(&Camera_s::blackLayerOut); }

// The dialers are swapped in one go while the black layer is still opaque, so the change is
// already made when the fade uncovers the camera.
void Camera_s::blackLayerOut() {
  kit::showWhite(brokenDialer, 0.f);
  kit::showWhite(newDialer, 1.f);
  fade(blackLayer, 0.f, 1.f, &Camera_s::batteryLidCheck);
}

// ---- Battery -----------------------------------------------------------------------------------------

void Camera_s::batteryLidCheck() {
  kit::setButton(lid, true, cellArrow.object());
}

void Camera_s::tapLid() {
  kit::setButton(lid, false, cellArrow.object());
  fade(lid, 0.f, 0.7f, &Camera_s::showOldBateeries);
}

// All six old cells can be tapped from now on, in whatever order the player likes. The arrow is a
// general hint and belongs to no particular cell.
void Camera_s::showOldBateeries() {
  for (int n = 1; n <= kCells; ++n) kit::setButton(oldCells[n], true);
  kit::showWhite(cellArrow.object(), 1.f);
}

// `num` runs from 1 to kCells, like the names of the cells. The arrow is hidden during the drop,
// and showArrow brings it back while old cells remain.
void Camera_s::tapCell(int num) {
  if (eng::SpriteRenderer* hint = cellArrow) {
    hint->sortingOrder = 8;
    hint->color = eng::Color(1.f, 1.f, 1.f, 0.f);
  }
  // A cell counts once: a second tap while it drops would count a cell that is gone, and one of the
  // old cells would then never leave.
  eng::GameObject* cell = oldCells[num];
  kit::setButton(cell, false);
  if (!cell) return;
  steps.moveLocal(*cell, {cell->transform.localPosition.x, -6.f, 1.f}, 0.7f).ease(Ease::InOutBack).then(&Camera_s::showArrow);
}

// Counts a cell when its drop has ended, not when it is tapped. Landings 1 to 5 show the arrow
// again; the sixth hides it and sends in the first new cell. Cells tapped in quick succession are
// therefore still counted one by one.
void Camera_s::showArrow() {
  eng::Engine& e = engine();
  batteryCount += 1;
  if (batteryCount < kCells) {
    kit::showWhite(cellArrow.object(), 1.f);
    return;
  }
  e.log().info("removed...");
  kit::showWhite(cellArrow.object(), 0.f);
  steps.moveLocal(newCells[1], kCellRest, 0.7f).ease(Ease::InOutBack).then(&Camera_s::dragBattery);
}

// Offers the cell that has just slid in and then moves the number on, so nextBattery finds the
// following one. From 1, cell 1 is offered and the number becomes 2; after cell 6 it is 7, which
// sends nextBattery on to the lid.
void Camera_s::dragBattery() {
  if (const auto* cell = newCells.at(newBateryCount)) cell->offerAt(steps, kFull, kPulse);
  newBateryCount += 1;
}

void Camera_s::nextBattery() {
  eng::Engine& e = engine();
  if (newBateryCount < kCells + 1) {
    steps.moveLocal(newCells[newBateryCount], kCellRest, 0.7f).ease(Ease::InOutBack).then(&Camera_s::dragBattery);
    return;
  }
  e.log().info("show lid");
  // The lid uses the same kind of tool as the cells, so the flag has to change before the lid is
  // offered.
  GameManager::Instance().batteryCheck = false;
  steps.moveLocal(newLid, kLidRest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragLid);
}

void Camera_s::dragLid() { newLid.offerAt(steps, kFull, kPulse); }

// ---- Camera test -------------------------------------------------------------------------------------

void Camera_s::frontCamFace() { steps.moveLocal(switchCam.object(), kSwitchRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::camPosition); }

// Tap and nudge are switched on after the slide-in has ended, so the nudge does not compete with
// it for the position.
void Camera_s::camPosition() {
  kit::setButton(switchCam.object(), true);
  if (switchCam) switchCam->setEnabled(true);
}

void Camera_s::tapSwitchCam() {
  eng::Engine& e = engine();
  eng::GameObject* sw = switchCam.object();
  if (!sw) return;
  if (eng::GameObject* back = camBack.get()) back->setActive(true);
  if (eng::GameObject* front = camFront.get()) front->setActive(false);
  kit::setButton(sw, false);
  switchCam->setEnabled(false);
  // Its slide-in and its nudge may still run: stopped, so that neither carries the spent switch back over
  // the end buttons' column.
  e.tweens().kill(*sw);
  e.hashTweens().stop(*sw);
  sw->transform.localPosition = kSwitchGone;
  kit::showWhite(*sw, 0.f);
  steps.after(0.5f, &Camera_s::showCapBtn);
}

void Camera_s::showCapBtn() {
  kit::showWhite(captureArrow, 1.f);
  kit::setButton(capture, true);
}

// The photo appears at once together with the flash. The flash stays lit for 0.35 s, then offFlash
// turns it off and sends in the cloth.
void Camera_s::captureBtn() {
  kit::showWhite(captureArrow, 0.f);
  kit::setButton(capture, false);
  kit::showWhite(flashOn, 1.f);
  kit::showWhite(flashOff, 0.f);
  kit::showWhite(photo.object(), 1.f);
  steps.after(0.35f, &Camera_s::offFlash);
}

void Camera_s::offFlash() {
  kit::showWhite(flashOn, 0.f);
  kit::showWhite(flashOff, 1.f);
  steps.moveLocal(cloth, kClothRest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragCloth);
}

void Camera_s::dragCloth() { cloth.offerAt(steps, kFull, kPulse); }

// Steps through the photos in a ring: from 1 the presses give 2, 3 and 4, then 5 exceeds kPhotos
// and becomes 1. The number is appended to the path, so 2 loads a name ending in "pic2".
void Camera_s::camBtns() {
  picCount += 1;
  if (picCount > kPhotos) picCount = 1;
  if (photo) photo->setSprite(std::string(kPhotoPath) + to_string(picCount));
}

// ---- End ---------------------------------------------------------------------------------------------

void Camera_s::clothOut() { steps.moveLocal(cloth, kClothGone, 1.f).ease(Ease::InOutBack).then(&Camera_s::showNext); }

// The slides end after 0.8, 1.0 and 1.2 s. The last one starts nextBtn, so the three buttons begin
// to wobble together and at rest.
void Camera_s::showNext() {
  kEnd.reachedWithoutArrow(engine());
  steps.moveLocal(homeButton.object(), kHomeRest, 0.7f).delay(0.1f).ease(Ease::OutElastic).then(nullptr);
  steps.moveLocal(replayButton.object(), kReplayRest, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(nullptr);
  steps.moveLocal(rateButton.object(), kRateRest, 0.7f).delay(0.5f).ease(Ease::OutElastic).then(&Camera_s::nextBtn);
}

void Camera_s::nextBtn() {
  for (ButtonEffect* wobble : {homeButton.get(), replayButton.get(), rateButton.get()})
    if (wobble) wobble->setEnabled(true);
}

// The flags and the count live in GameManager and not in this component, so they are reset before
// the scene is handed on.
void Camera_s::leave(int scene) {
  GameManager::Instance().resetForCameraLevel();
  kEnd.handOn(engine(), scene);
}

void Camera_s::home() { leave(scenes::kMainMenu); }

// Leads to the selection scene, not straight back into this level.
void Camera_s::replay() { leave(scenes::kSelection); }

// The rate button opens the store page through the ad manager (the scene binds it); this step is kept
// for the button's old binding and does nothing.
void Camera_s::rate() {}
