#include "screens/LeaveRepair.h"

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "screens/LoadingScreen.h"
#include "screens/SettingsPanel.h"

ENG_REFLECT(LeaveRepair) {
  r.method("BtnYes", &LeaveRepair::BtnYes);
  r.method("BtnNo", &LeaveRepair::BtnNo);
  r.method("BtnSettings", &LeaveRepair::BtnSettings);
}

void LeaveRepair::awake() { SettingsPanel::addTo(engine()); }  // opens over the box

void LeaveRepair::levelFinished(eng::Engine& e) {
  eng::GameObject* root = e.find(kObject);
  LeaveRepair* leave = root ? root->getComponent<LeaveRepair>() : nullptr;
  if (eng::Text* t = leave ? leave->message_.get() : nullptr) {
    t->key = kAfter;
    e.texts().apply(*t);
  }
}

bool LeaveRepair::isOpen() const {
  const eng::GameObject* box = box_.get();
  return box && box->activeSelf();
}

void LeaveRepair::update() {
  eng::Engine& e = engine();
  // Once the scene is on its way out (its own end, or Yes) there is nothing left to leave.
  if (!e.input().backDown() || isOpen() || e.pendingScene() >= 0) return;
  open();
}

void LeaveRepair::open() {
  eng::Engine& e = engine();
  e.releasePress();  // a tool in the finger goes back, as if let go
  timeScale_ = e.time().timeScale;
  e.time().timeScale = 0.f;
  if (eng::GameObject* box = box_.get()) box->setActive(true);
}

void LeaveRepair::close() {
  if (eng::GameObject* box = box_.get()) box->setActive(false);
  engine().time().timeScale = timeScale_;
}

void LeaveRepair::onDestroy() {
  // A scene that goes while the box is up does not leave the game paused.
  if (isOpen()) engine().time().timeScale = timeScale_;
}

void LeaveRepair::BtnSettings() {
  if (!isOpen()) return;
  if (SettingsPanel* panel = SettingsPanel::of(engine())) panel->open();
}

void LeaveRepair::BtnNo() {
  if (isOpen()) close();
}

void LeaveRepair::BtnYes() {
  if (!isOpen()) return;
  close();
  // Every level's flags and counters start afresh; the unlock keys are preferences and stay.
  GameManager::Instance().resetForCameraLevel();
  LoadingScreen::handOff(engine(), scenes::kSelection);
}
