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
#include "kit/SceneEnd.h"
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
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using std::to_string;

// The steps that scene buttons name; the rest are chained in code or called by the tools.
ENG_REFLECT(Camera_s) {
  r.field("checkDirt", &Camera_s::checkDirt);
  r.field("maginify2", &Camera_s::maginify2);
  r.field("batteryCount", &Camera_s::batteryCount);
  r.field("newBateryCount", &Camera_s::newBateryCount);
  r.field("camBack", &Camera_s::camBack);
  r.field("camFront", &Camera_s::camFront);
  r.field("picCount", &Camera_s::picCount);
  r.method("camBtn", &Camera_s::camBtn);
  r.method("tapLense", &Camera_s::tapLense);
  r.method("tapLid", &Camera_s::tapLid);
  r.method("tapCell", &Camera_s::tapCell);
  r.method("tapSwitchCam", &Camera_s::tapSwitchCam);
  r.method("captureBtn", &Camera_s::captureBtn);
  r.method("camBtns", &Camera_s::camBtns);
  r.method("home", &Camera_s::home);
  r.method("replay", &Camera_s::replay);
  r.method("rate", &Camera_s::rate);
}

namespace {

// Where things rest while they wait for the finger, and where they leave to (local positions).
constexpr Vec3 kBtnRest{3.86f, 0.f, 1.f};
constexpr Vec3 kBtnGone{9.f, 0.f, 1.f};
constexpr Vec3 kBrushRest{-3.9f, -0.32f, 1.f};
constexpr Vec3 kBrushGone{-8.5f, -0.32f, 1.f};
constexpr Vec3 kDriverFront{-3.86f, 0.f, 1.f};
constexpr Vec3 kDriverGone{-8.5f, 0.f, 1.f};
constexpr Vec3 kLenseGone{0.47f, -7.f, 1.f};
constexpr Vec3 kMagnifierRest{3.22f, 0.12f, 1.f};
constexpr Vec3 kDriverZoom{3.77f, 0.f, 1.f};
constexpr Vec3 kBoardGone{10.5f, 0.5f, 1.f};
constexpr Vec3 kGlueRest{3.77f, -0.47f, 1.f};
constexpr Vec3 kGlueRunEnd{0.4f, -1.79f, 1.f};  // world: the glue line across the board's place
constexpr Vec3 kGlueGone{9.5f, -0.47f, 1.f};
constexpr Vec3 kBoardRest{3.37f, 0.5f, 1.f};
constexpr int kDirtSpots = 4;  // brushed off the front
constexpr Vec3 kCircuitScrewRest[Camera_s::kCircuitScrews] = {{2.29f, 1.65f, 1.f}, {3.13f, 1.65f, 1.f}, {3.18f, 0.75f, 1.f}, {2.29f, 0.75f, 1.f}};
constexpr float kCircuitScrewDelay[Camera_s::kCircuitScrews] = {0.1f, 0.3f, 0.5f, 0.7f};
constexpr Vec3 kDriverAgain{3.97f, -1.67f, 1.f};
constexpr Vec3 kDriverAgainGone{9.f, -1.67f, 1.f};
constexpr Vec3 kZoomGone{11.5f, -0.67f, 1.f};

// The new lens and the new screws wait on the parts tray beside the camera ("partsTray", local
// (4.42, -2.02): top at world y -1.8).
constexpr Vec3 kNewLenseRest{4.15f, -1.28f, 1.f};
constexpr Vec3 kFrontScrewRest[2] = {{3.78f, -1.87f, 1.f}, {5.06f, -1.87f, 1.f}};
constexpr Vec3 kDriverBack{-4.04f, -0.7f, 1.f};
constexpr Vec3 kDriverBackGone{-8.5f, -0.7f, 1.f};
constexpr Vec3 kMagnifier3Rest{3.36f, -0.4f, 1.f};
constexpr Vec3 kMagnifier3Gone{10.f, 0.56f, 1.f};
constexpr Vec3 kGlueDialerRest{2.32f, -1.94f, 1.f};
constexpr Vec3 kGlueDialerRunEnd{2.13f, 1.39f, 1.f};
constexpr Vec3 kGlueDialerGone{9.5f, -2.09f, 1.f};
constexpr Vec3 kCellRest{4.91f, -2.11f, 1.f};
constexpr Vec3 kLidRest{4.32f, -1.41f, 1.f};
constexpr Vec3 kSwitchRest{3.78f, 0.f, 1.f};
constexpr Vec3 kSwitchGone{9.f, 0.f, 0.f};
constexpr Vec3 kClothRest{-3.52f, -1.76f, 1.f};  // lying on the table
constexpr Vec3 kClothGone{-9.f, -1.76f, 1.f};
// The three ways on stand in a column beside the finished camera, clear of its body (right edge x 2.43).
constexpr Vec3 kHomeRest{3.7f, 1.1f, 1.f};
constexpr Vec3 kReplayRest{3.7f, -0.33f, 1.f};
constexpr Vec3 kRateRest{3.7f, -1.88f, 1.f};

constexpr int kCells = 6;

}  // namespace

std::vector<kit::NameNeed> Camera_s::sceneNeeds() {
  using namespace kit;
  std::vector<NameNeed> needs = {
      object("Camera").carrying("Camera_s"),
      object("btn").carrying("ToolButton").carrying("SpriteRenderer"),
      object("hit1").carrying("ParticleSystem"),
      object("brush").carrying("SpriteRenderer"),
      object("dirt"),
      object("screwdriver").carrying("SpriteRenderer"),
      numbered("screw", 1, kFrontScrews).carrying("SpriteRenderer").carrying("brushCol"),
      object("lense").carrying("ToolButton"),
      object("pointer_3").carrying("SpriteRenderer"),
      object("magnifier").carrying("SpriteRenderer"),
      object("magnifier2"),
      object("black_layer").carrying("SpriteRenderer"),
      numbered("screw_", 1, kCircuitScrews).carrying("SpriteRenderer").carrying("brushCol"),
      object("circut").carrying("SpriteRenderer"),
      object("glueb"),
      object("gluebottle"),
      object("gluepar").carrying("ParticleSystem"),
      object("newlense").carrying("SpriteRenderer"),
      object("magnifier3").carrying("SpriteRenderer"),
      object("newdialer").carrying("SpriteRenderer"),
      object("broken_dialer").carrying("SpriteRenderer"),
      object("new_dialer").carrying("SpriteRenderer"),
      object("batterylid").carrying("ToolButton").carrying("SpriteRenderer"),
      object("pointer_8").carrying("SpriteRenderer"),
      numbered("oldbattery", 1, kCells).carrying("ToolButton"),
      numbered("newbattery", 1, kCells).carrying("SpriteRenderer"),
      object("newlid").carrying("SpriteRenderer"),
      object("switch_cam").carrying("ToolButton").carrying("LeftArrowEffect").carrying("SpriteRenderer"),
      object("pointer_9").carrying("SpriteRenderer"),
      object("capture_btn").carrying("ToolButton"),
      object("on_flash").carrying("SpriteRenderer"),
      object("off_flash").carrying("SpriteRenderer"),
      object("pic").carrying("SpriteRenderer"),
      object("cloth").carrying("SpriteRenderer"),
      object("home").carrying("ToolButton").carrying("ButtonEffect"),
      object("replay").carrying("ToolButton").carrying("ButtonEffect"),
      object("rate").carrying("ToolButton").carrying("ButtonEffect"),
      object("stars").carrying("ParticleSystem").carrying("AudioSource"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
  // The tools and the second screw detector are handed out at run time: the scene holds what they need.
  for (auto* more : {&camera_drag::sceneNeeds, &camscrew_drag::sceneNeeds, &battery_drag::sceneNeeds,
                     &tube_drag::sceneNeeds, &circuitCol::sceneNeeds})
    for (NameNeed& n : more()) needs.push_back(std::move(n));
  return needs;
}

template <class T>
eng::GameObject* Camera_s::offer(const std::string& name, float scale, float pulse) {
  eng::GameObject* o = game::need(engine(), name);
  if (!o) return nullptr;
  o->addComponent<T>();
  o->transform.localScale = {scale, scale, 1.f};
  kit::pulse(steps, *o, {pulse, pulse, 1.f});
  return o;
}

void Camera_s::button(const std::string& name, bool on) { kit::setButton(engine(), name, on); }

void Camera_s::fade(const std::string& name, float alpha, float seconds, void (Camera_s::*then)()) {
  steps.color(name, eng::Color(1.f, 1.f, 1.f, alpha), seconds).then(then);
}


// ---- Start and every frame ---------------------------------------------------------------------------

void Camera_s::start() {
  screens::openRepair(*this);
  GameManager& gm = GameManager::Instance();
  gm.toolCount = 0;
  gm.screwDriverCheck = gm.lenseCheck = gm.camScrews = gm.tubeCheck = gm.batteryCheck = true;
  steps.moveLocal("btn", kBtnRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::showBtn);
}

void Camera_s::update() {
  eng::Engine& e = engine();
  if (checkDirt) return;
  eng::GameObject* dirt = game::need(e, dirt_, "dirt");
  if (!dirt || dirt->transform.childCount() != kDirtSpots) return;
  if (eng::GameObject* brush = game::need(e, "brush")) {
    kit::takeFromHand(*brush);
    steps.moveLocal(*brush, kBrushGone, 1.f).delay(0.3f).ease(Ease::InOutBack).then(&Camera_s::btnOut);
  }
  TaskFeedback::full(e);
  checkDirt = true;
}

// ---- Opening and cleaning ----------------------------------------------------------------------------

void Camera_s::showBtn() { kit::offerButton(engine(), "btn"); }

void Camera_s::camBtn() {
  eng::Engine& e = engine();
  eng::GameObject* btn = kit::spendButton(e, "btn");
  if (!btn) return;
  kit::playParticles(e, "hit1");
  btn->transform.localScale = {1.f, 1.f, 1.f};
  fade("btn", 0.5f, 1.f);
  steps.moveLocal("brush", kBrushRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragBrush);
}

void Camera_s::dragBrush() { offer<camera_drag>("brush", 1.f, 0.85f); }

// ---- Front screws and lens ---------------------------------------------------------------------------

void Camera_s::btnOut() { steps.moveLocal("btn", kBtnGone, 1.f).ease(Ease::OutBack).then(&Camera_s::showDriver); }

void Camera_s::showDriver() {
  steps.moveLocal("screwdriver", kDriverFront, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragDriver);
}

void Camera_s::dragDriver() {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  gm.toolCount += 1;
  if (gm.screwDriverCheck && gm.toolCount > kFrontScrews) {
    e.log().info("screws removed");
    gm.screwDriverCheck = false;
    gm.toolCount = 0;
    steps.moveLocal("screwdriver", kDriverGone, 1.f).ease(Ease::OutElastic).then(&Camera_s::lenseOut);
    return;
  }
  if (!gm.screwDriverCheck && gm.toolCount > kCircuitScrews) {
    e.log().info("chips screws removed");
    steps.moveLocal("screwdriver", kDriverGone, 1.f).ease(Ease::OutElastic).then(&Camera_s::removeChip);
    return;
  }
  offer<camera_drag>("screwdriver", 1.f, 0.85f);
}

void Camera_s::rePos() {
  GameManager& gm = GameManager::Instance();
  const bool front = gm.screwDriverCheck;
  eng::GameObject* screw = game::need(engine(), (front ? "screw" : "screw_") + to_string(gm.toolCount));
  if (!screw) return;
  // It drops away where it was.
  steps.moveLocal(*screw, {screw->transform.localPosition.x, -5.f, 1.f}, 1.f)
      .ease(Ease::Linear)
      .then(front ? &Camera_s::showDriver : &Camera_s::screwDriverIn);
}

void Camera_s::lenseOut() {
  button("lense", true);
  kit::showWhite(engine(), "pointer_3", 1.f);
}

void Camera_s::tapLense() {
  button("lense", false);
  kit::showWhite(engine(), "pointer_3", 0.f);
  steps.moveLocal("lense", kLenseGone, 1.f).ease(Ease::OutBack).then(&Camera_s::showMagnifiyingGlass);
}

void Camera_s::showMagnifiyingGlass() {
  steps.moveLocal("magnifier", kMagnifierRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragMG);
}

void Camera_s::dragMG() { offer<camera_drag>("magnifier", 0.4f, 0.55f); }

void Camera_s::zoomIn() {
  eng::Engine& e = engine();
  if (eng::GameObject* zoom = maginify2.get()) zoom->setActive(true);
  else game::reportMissing(e, "the zoom view (maginify2)");
  fade("magnifier", 0.f, 1.f);
  fade("black_layer", 1.f, 1.f);
  steps.scale("magnifier2", {1.f, 1.f, 1.f}, 2.f).delay(0.2f).ease(Ease::Linear).then(&Camera_s::screwDriverIn);
}

// ---- Circuit screws, board and glue ------------------------------------------------------------------

void Camera_s::screwDriverIn() {
  steps.moveLocal("screwdriver", kDriverZoom, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragDriver);
}

void Camera_s::removeChip() {
  eng::GameObject* board = game::need(engine(), "circut");
  if (!board) return;
  board->addComponent<camera_drag>();
  board->transform.localScale = {1.f, 1.f, 1.f};
  kit::showWhite(engine(), "pointer_6", 1.f);
  GameManager::Instance().circutCheck = true;
}

void Camera_s::oldCircutOut() {
  steps.scale("circut", {0.5f, 0.5f, 1.f}, 1.f).ease(Ease::Linear).then(&Camera_s::oldOut);
}

void Camera_s::oldOut() { steps.moveLocal("circut", kBoardGone, 1.f).delay(0.5f).ease(Ease::OutBack).then(&Camera_s::glueIn); }

void Camera_s::glueIn() { steps.moveLocal("glueb", kGlueRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragGlue); }

void Camera_s::dragGlue() { offer<tube_drag>("glueb", 1.f, 0.85f); }

void Camera_s::spreadGlue() {
  eng::Engine& e = engine();
  if (eng::GameObject* body = game::need(e, "gluebottle"))
    e.hashTweens().rotateTo(*body, {{"z", 22.f}, {"time", 0.5f}, {"easeType", std::string("linear")},
                                    {"looptype", std::string("pingPong")}});
  steps.move("glueb", kGlueRunEnd, 2.f).ease(Ease::Linear).then(&Camera_s::stopGlue);
}

void Camera_s::stopGlue() {
  eng::Engine& e = engine();
  if (eng::GameObject* body = game::need(e, "gluebottle")) e.hashTweens().stop(*body);
  if (auto* glue = game::needComponent<eng::ParticleSystem>(e, "gluepar")) glue->stop();
  steps.moveLocal("glueb", kGlueGone, 1.f).ease(Ease::OutBack).then(&Camera_s::circut2In);
}

void Camera_s::circut2In() { steps.moveLocal("circut", kBoardRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragCircut2); }

void Camera_s::dragCircut2() {
  offer<camera_drag>("circut", 1.f, 0.85f);
  kit::showWhite(engine(), "pointer_5", 1.f);
  GameManager::Instance().circutCheck = false;
}

// ---- Putting the circuit screws back -----------------------------------------------------------------

void Camera_s::showScrewsAgain() {
  for (int n = 1; n <= kCircuitScrews; ++n) {
    kit::Step s = steps.moveLocal("screw_" + to_string(n), kCircuitScrewRest[n - 1], 1.f)
                      .delay(kCircuitScrewDelay[n - 1])
                      .ease(Ease::OutElastic);
    if (n == kCircuitScrews)
      s.then([this] {
        GameManager::Instance().toolCount = 0;
        for (int k = 1; k <= kCircuitScrews; ++k)
          if (eng::GameObject* s = game::need(engine(), "screw_" + to_string(k)))
            if (auto* old = s->getComponent<brushCol>()) engine().destroy(*old);
        dragScrewsAgain();
      });
  }
}

void Camera_s::dragScrewsAgain() {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  gm.toolCount += 1;
  if (gm.toolCount <= kCircuitScrews) {
    if (eng::GameObject* screw = offer<camera_drag>("screw_" + to_string(gm.toolCount), 1.f, 0.85f))
      screw->addComponent<circuitCol>();
    return;
  }
  e.log().info("fixed");
  steps.moveLocal("screwdriver", kDriverAgainGone, 1.f).ease(Ease::OutBack).then(&Camera_s::magnifier2Out);
}

void Camera_s::screwDriverInAgain() {
  steps.moveLocal("screwdriver", kDriverAgain, 1.f).ease(Ease::OutElastic).then(&Camera_s::dragScrewDriverAgain);
}

void Camera_s::dragScrewDriverAgain() { offer<camera_drag>("screwdriver", 1.f, 0.85f); }

void Camera_s::rePosAgain() {
  steps.moveLocal("screwdriver", kDriverAgain, 0.7f).ease(Ease::OutBack).then(&Camera_s::dragScrewsAgain);
}

void Camera_s::magnifier2Out() { steps.moveLocal("magnifier2", kZoomGone, 0.7f).ease(Ease::OutBack).then(&Camera_s::layerOut); }

void Camera_s::layerOut() { fade("black_layer", 0.f, 0.7f, &Camera_s::newLenseIn); }

// ---- New lens and front screws -----------------------------------------------------------------------

void Camera_s::newLenseIn() { steps.moveLocal("newlense", kNewLenseRest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragNewLense); }

void Camera_s::dragNewLense() {
  offer<camera_drag>("newlense", 0.5f, 0.6f);
  GameManager::Instance().lenseCheck = false;
}

void Camera_s::dialerMagnifying() {
  steps.moveLocal("screw1", kFrontScrewRest[0], 1.f).delay(0.5f).ease(Ease::OutElastic).then(nullptr);
  steps.moveLocal("screw2", kFrontScrewRest[1], 1.f).delay(0.7f).ease(Ease::OutElastic).then([this] {
    GameManager::Instance().toolCount = 0;
    dragCamScrews();
  });
}

void Camera_s::dragCamScrews() {
  GameManager& gm = GameManager::Instance();
  gm.toolCount += 1;
  if (gm.toolCount <= kFrontScrews) {
    offer<camscrew_drag>("screw" + to_string(gm.toolCount), 1.f, 1.28f);
    return;
  }
  steps.moveLocal("screwdriver", kDriverBackGone, 0.7f).ease(Ease::OutElastic).then(&Camera_s::magnifier3In);
}

void Camera_s::screwDriver() { steps.moveLocal("screwdriver", kDriverBack, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragSecondTime); }

void Camera_s::dragSecondTime() {
  offer<camera_drag>("screwdriver", 1.f, 0.85f);
  GameManager& gm = GameManager::Instance();
  gm.screwDriverCheck = true;
  gm.camScrews = false;
}

void Camera_s::rePosScrewDriver() {
  eng::GameObject* driver = game::need(engine(), "screwdriver");
  if (!driver) return;
  driver->transform.setLocalEulerAngles({0.f, 0.f, 0.f});
  steps.moveLocal("screwdriver", kDriverBack, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragCamScrews);
}

// ---- Dialer ------------------------------------------------------------------------------------------

void Camera_s::magnifier3In() { steps.moveLocal("magnifier3", kMagnifier3Rest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragMagnifier3); }

void Camera_s::dragMagnifier3() { offer<camera_drag>("magnifier3", 0.4f, 0.5f); }

void Camera_s::magnifier3Zoomed() {
  fade("black_layer", 1.f, 1.f);
  steps.scale("magnifier3", {0.7f, 0.7f, 1.f}, 1.f).ease(Ease::Linear).then(&Camera_s::glueBottleIn);
}

void Camera_s::glueBottleIn() { steps.moveLocal("glueb", kGlueDialerRest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragBottle); }

void Camera_s::dragBottle() {
  offer<tube_drag>("glueb", 1.f, 0.85f);
  GameManager::Instance().tubeCheck = false;
}

void Camera_s::glueSpread() { steps.moveLocal("glueb", kGlueDialerRunEnd, 1.2f).ease(Ease::Linear).then(&Camera_s::showRealDialer); }

void Camera_s::showRealDialer() { fade("newdialer", 1.f, 0.7f, &Camera_s::glueBottleOut); }

void Camera_s::glueBottleOut() {
  eng::Engine& e = engine();
  if (auto* glue = game::needComponent<eng::ParticleSystem>(e, "gluepar")) glue->stop();
  if (eng::GameObject* tube = game::need(e, "glueb")) tube->transform.setLocalEulerAngles({0.f, 0.f, 0.f});
  steps.moveLocal("glueb", kGlueDialerGone, 0.7f).ease(Ease::OutBack).then(&Camera_s::mangnifier3Out);
}

void Camera_s::mangnifier3Out() { steps.moveLocal("magnifier3", kMagnifier3Gone, 1.f).ease(Ease::Linear).then(&Camera_s::blackLayerOut); }

void Camera_s::blackLayerOut() {
  kit::showWhite(engine(), "broken_dialer", 0.f);
  kit::showWhite(engine(), "new_dialer", 1.f);
  fade("black_layer", 0.f, 1.f, &Camera_s::batteryLidCheck);
}

// ---- Battery -----------------------------------------------------------------------------------------

void Camera_s::batteryLidCheck() {
  button("batterylid", true);
  kit::showWhite(engine(), "pointer_8", 1.f);
}

void Camera_s::tapLid() {
  button("batterylid", false);
  kit::showWhite(engine(), "pointer_8", 0.f);
  fade("batterylid", 0.f, 0.7f, &Camera_s::showOldBateeries);
}

void Camera_s::showOldBateeries() {
  for (int n = 1; n <= kCells; ++n) button("oldbattery" + to_string(n), true);
  kit::showWhite(engine(), "pointer_8", 1.f);
}

void Camera_s::tapCell(int num) {
  eng::Engine& e = engine();
  if (auto* hint = game::needComponent<eng::SpriteRenderer>(e, "pointer_8")) {
    hint->sortingOrder = 8;
    hint->color = eng::Color(1.f, 1.f, 1.f, 0.f);
  }
  // A cell counts once: a second tap while it drops would count a cell that is gone, and one of the
  // old cells would then never leave.
  const std::string name = "oldbattery" + to_string(num);
  button(name, false);
  eng::GameObject* cell = game::need(e, name);
  if (!cell) return;
  steps.moveLocal(*cell, {cell->transform.localPosition.x, -6.f, 1.f}, 0.7f).ease(Ease::InOutBack).then(&Camera_s::showArrow);
}

void Camera_s::showArrow() {
  eng::Engine& e = engine();
  batteryCount += 1;
  if (batteryCount < kCells) {
    kit::showWhite(e, "pointer_8", 1.f);
    return;
  }
  e.log().info("removed...");
  kit::showWhite(e, "pointer_8", 0.f);
  steps.moveLocal("newbattery1", kCellRest, 0.7f).ease(Ease::InOutBack).then(&Camera_s::dragBattery);
}

void Camera_s::dragBattery() {
  offer<battery_drag>("newbattery" + to_string(newBateryCount), 1.f, 0.85f);
  newBateryCount += 1;
}

void Camera_s::nextBattery() {
  eng::Engine& e = engine();
  if (newBateryCount < kCells + 1) {
    steps.moveLocal("newbattery" + to_string(newBateryCount), kCellRest, 0.7f).ease(Ease::InOutBack).then(&Camera_s::dragBattery);
    return;
  }
  e.log().info("show lid");
  GameManager::Instance().batteryCheck = false;
  steps.moveLocal("newlid", kLidRest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragLid);
}

void Camera_s::dragLid() { offer<battery_drag>("newlid", 1.f, 0.85f); }

// ---- Camera test -------------------------------------------------------------------------------------

void Camera_s::frontCamFace() { steps.moveLocal("switch_cam", kSwitchRest, 1.f).ease(Ease::OutElastic).then(&Camera_s::camPosition); }

void Camera_s::camPosition() {
  button("switch_cam", true);
  if (auto* nudge = game::needComponent<LeftArrowEffect>(engine(), "switch_cam")) nudge->setEnabled(true);
}

void Camera_s::tapSwitchCam() {
  eng::Engine& e = engine();
  eng::GameObject* sw = game::need(e, "switch_cam");
  if (!sw) return;
  if (eng::GameObject* back = camBack.get()) back->setActive(true);
  if (eng::GameObject* front = camFront.get()) front->setActive(false);
  button("switch_cam", false);
  if (auto* nudge = sw->getComponent<LeftArrowEffect>()) nudge->setEnabled(false);
  // Its slide-in and its nudge may still run: stopped, so that neither carries the spent switch back over
  // the end buttons' column.
  e.tweens().kill(*sw);
  e.hashTweens().stop(*sw);
  sw->transform.localPosition = kSwitchGone;
  kit::showWhite(*sw, 0.f);
  steps.after(0.5f, &Camera_s::showCapBtn);
}

void Camera_s::showCapBtn() {
  kit::showWhite(engine(), "pointer_9", 1.f);
  button("capture_btn", true);
}

void Camera_s::captureBtn() {
  eng::Engine& e = engine();
  kit::showWhite(e, "pointer_9", 0.f);
  button("capture_btn", false);
  kit::showWhite(e, "on_flash", 1.f);
  kit::showWhite(e, "off_flash", 0.f);
  kit::showWhite(e, "pic", 1.f);
  steps.after(0.35f, &Camera_s::offFlash);
}

void Camera_s::offFlash() {
  eng::Engine& e = engine();
  kit::showWhite(e, "on_flash", 0.f);
  kit::showWhite(e, "off_flash", 1.f);
  steps.moveLocal("cloth", kClothRest, 0.7f).ease(Ease::OutElastic).then(&Camera_s::dragCloth);
}

void Camera_s::dragCloth() { offer<camera_drag>("cloth", 1.f, 0.85f); }

void Camera_s::camBtns() {
  picCount += 1;
  if (picCount > kPhotos) picCount = 1;
  kit::setSprite(engine(), "pic", std::string(kPhotoPath) + to_string(picCount));
}

// ---- End ---------------------------------------------------------------------------------------------

void Camera_s::clothOut() { steps.moveLocal("cloth", kClothGone, 1.f).ease(Ease::InOutBack).then(&Camera_s::showNext); }

void Camera_s::showNext() {
  screens::finishLevel(engine());  // the last level opens nothing; the box says nothing is lost
  steps.moveLocal("home", kHomeRest, 0.7f).delay(0.1f).ease(Ease::OutElastic).then(nullptr);
  steps.moveLocal("replay", kReplayRest, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(nullptr);
  steps.moveLocal("rate", kRateRest, 0.7f).delay(0.5f).ease(Ease::OutElastic).then(&Camera_s::nextBtn);
  kit::playStars(engine());
}

void Camera_s::nextBtn() {
  for (const char* name : {"home", "replay", "rate"})
    if (auto* wobble = game::needComponent<ButtonEffect>(engine(), name)) wobble->setEnabled(true);
}

void Camera_s::leave(int scene) {
  GameManager::Instance().resetForCameraLevel();
  LoadingScreen::handOff(engine(), scene);
}

void Camera_s::home() { leave(scenes::kMainMenu); }

void Camera_s::replay() { leave(scenes::kSelection); }

// The rate button opens the store page through the ad manager (the scene binds it); this step is kept
// for the button's old binding and does nothing.
void Camera_s::rate() {}
