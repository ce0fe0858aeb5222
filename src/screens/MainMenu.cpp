#include "screens/MainMenu.h"

#include "ads/MobAdsNetwork.h"
#include "core/AppConstants.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "kit/ButtonEffect.h"
#include "kit/ToolButton.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Prefs.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "screens/ScreenSetup.h"
#include "screens/SettingsPanel.h"

ENG_REFLECT(MainMenu) {
  r.field("privacyBtnCheck", &MainMenu::privacyBtnCheck);
  r.field("col", &MainMenu::col);
  r.field("exitBox", &MainMenu::exitBox);
  r.field("IsPrivacyOpen", &MainMenu::IsPrivacyOpen);
  r.method("okBtn", &MainMenu::okBtn);
  r.method("privacyBtn", &MainMenu::privacyBtn);
  r.method("showBtns", &MainMenu::showBtns);
  r.method("Btns", &MainMenu::Btns);
  r.method("play", &MainMenu::play);
  r.method("rate", &MainMenu::rate);
  r.method("settingsBtn", &MainMenu::settingsBtn);
  r.method("BtnYes", &MainMenu::BtnYes);
  r.method("BtnNo", &MainMenu::BtnNo);
}

std::vector<kit::NameNeed> MainMenu::sceneNeeds() {
  return {kit::object("BgSound").carrying("AudioSource").carrying("BgSoundController"), kit::object("title"),
          kit::object("Play").carrying("ToolButton"), kit::object("privacybtn").carrying("ToolButton")};
}

namespace {
// Values stored under PRIVACY. start() turns 0 into 1 and okBtn stores 2; a player who leaves
// without accepting stays at 1 and meets the panel again on the next start.
constexpr int kPrivacyNeverLaunched = 0;
constexpr int kPrivacyPanelDue = 1;
constexpr int kPrivacyAccepted = 2;

void setActive(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void MainMenu::start() {
  eng::Engine& e = engine();
  // In the browser the rest of the menu's own files (the music, the settings panel's pictures) and the
  // next screen's start coming once this first frame is drawn.
  e.filesOf(scenes::kMainMenu);
  e.filesOf(scenes::kSelection);
  eng::Prefs& prefs = e.prefs();
  IsPrivacyOpen = false;
  if (prefs.getInt(AppConstants::PRIVACY) == kPrivacyNeverLaunched)
    prefs.setInt(AppConstants::PRIVACY, kPrivacyPanelDue);
  if (prefs.getInt(AppConstants::PRIVACY) == kPrivacyPanelDue) {
    IsPrivacyOpen = true;
    setActive(privacyBtnCheck, true);
    setActive(col, true);
  }

  screens::setGameAspect(e);
  e.services().fullScreen = false;
  e.input().multiTouchEnabled = false;
  e.services().sleepTimeout = -1;  // never dim or sleep

  // The music keeper survives scene loads: coming back to the menu finds it still playing. It starts
  // the music itself, after this first frame (BgSoundController).
  if (auto* music = game::needComponent<eng::AudioSource>(e, "BgSound"); music && music->clip && !music->isPlaying())
    music->play();

  if (eng::GameObject* title = game::need(e, "title"))
    e.tweens()
        .jumpLocal(*title, {-2.71f, 0.77f, 1.f}, 1.f, 2, 0.7f)
        .setEase(eng::Ease::Linear)
        .onComplete(this, &MainMenu::showBtns);

  if (prefs.getInt(AppConstants::CONSENT_SET) == 1) startAds();
  SettingsPanel::addTo(e);  // closed until the settings button opens it
}

void MainMenu::update() {
  screens::keepLandscape(engine());
  if (settingsDue_ && engine().input().backDown()) settingsDue_ = false;  // the player changed their mind
  if (settingsDue_) settingsBtn();
  if (!engine().input().backDown() || IsPrivacyOpen) return;
  // The back key closes the settings panel first (the panel does that itself).
  if (SettingsPanel* panel = SettingsPanel::of(engine()); panel && panel->isOpen()) return;
  setActive(exitBox, true);
  // The exit box is the quit dialog. Its own component starts only on the frame after it first
  // appears and so misses this back key: the menu disables its buttons itself, so that the dialog
  // leaves them in the same state on every opening (docs/screens.md).
  enableMenuButtons(false);
}

// Runs when the title's jump ends. Without a title object start() sets up no tween, and the play
// button keeps the place the scene gave it.
void MainMenu::showBtns() {
  eng::Engine& e = engine();
  if (eng::GameObject* title = game::need(e, "title")) title->addComponent<ButtonEffect>();
  if (eng::GameObject* playBtn = game::need(e, "Play"))
    e.tweens()
        .moveLocal(*playBtn, {-3.f, -1.84f, 1.f}, 0.5f)
        .setEase(eng::Ease::OutElastic)
        .onComplete(this, &MainMenu::Btns);
}

void MainMenu::Btns() {
  if (eng::GameObject* playBtn = game::need(engine(), "Play"))
    engine().tweens().scale(*playBtn, {0.9f, 0.9f, 1.f}, 0.5f).setDelay(0.1f).setLoops(-1);
}

// Also closes a panel that privacyBtn reopened; then it stores the same values again and brings
// back the banner hidden there. startAds comes before ShowBanner because on a first launch nothing
// has started the ad manager yet.
void MainMenu::okBtn() {
  eng::Prefs& prefs = engine().prefs();
  prefs.setInt(AppConstants::CONSENT_SET, 1);
  prefs.setInt(AppConstants::PRIVACY, kPrivacyAccepted);
  setActive(col, false);
  startAds();
  if (MobAdsNetwork* ads = screens::adManager()) ads->ShowBanner();
  IsPrivacyOpen = false;
  setActive(privacyBtnCheck, false);
  enableMenuButtons(true);
}

void MainMenu::privacyBtn() {
  setActive(col, true);
  IsPrivacyOpen = true;
  setActive(privacyBtnCheck, true);
  if (MobAdsNetwork* ads = screens::adManager()) ads->HideBanner();
  enableMenuButtons(false);
}

void MainMenu::play() {
  if (MobAdsNetwork* ads = screens::adManager()) ads->HideBanner();
  engine().loadScene(scenes::kSelection);
}

void MainMenu::rate() {
  if (MobAdsNetwork* ads = screens::adManager()) ads->RateUs();
}

void MainMenu::settingsBtn() {
  // The browser sends the panel's pictures just after the menu's first frame: a tap before they are
  // in opens it as they arrive.
  settingsDue_ = engine().filesOf(scenes::kMainMenu) != eng::Engine::FilesState::Ready;
  if (settingsDue_) return;
  if (SettingsPanel* panel = SettingsPanel::of(engine())) panel->open();
}

void MainMenu::BtnYes() { engine().services().quit(); }

// Undoes what update() did on the back key: the buttons work again and the box is hidden.
void MainMenu::BtnNo() {
  enableMenuButtons(true);
  IsPrivacyOpen = false;
  setActive(exitBox, false);
}

void MainMenu::enableMenuButtons(bool on) {
  for (const char* name : {"Play", "privacybtn"})
    if (auto* b = game::needComponent<ToolButton>(engine(), name)) b->setEnabled(on);
}

void MainMenu::startAds() {
  if (MobAdsNetwork* ads = screens::adManager()) ads->InitializeAds();
}
