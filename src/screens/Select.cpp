/*
 * Opens the cards whose stored keys are 1, then sorts each press by what lies under it. A press on
 * a closed card goes through closedCardAt to lockedTap and the shake sequence; an open card ends
 * in tapSel, which stores the level and hands its scene to the loading screen. keepTapUnderAd adds
 * a delayed way into tapSel for a press made just as an ad covered the screen. cardAt does the hit
 * test for both ways, and a ToolButton's enabled state is what marks a card as open.
 */
#include "screens/Select.h"

#include <cmath>
#include <numbers>
#include <string>

#include "ads/MobAdsNetwork.h"
#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "kit/ToolButton.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "screens/LoadingOverlay.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

ENG_REFLECT(Select) {
  r.field("LoadingScene", &Select::LoadingScene);
  r.field("barProgress", &Select::barProgress);
  r.method("tapSel", &Select::tapSel);
  r.method("showSel", &Select::showSel);
  r.method("showText", &Select::showText);
}

std::vector<kit::NameNeed> Select::sceneNeeds() {
  return {kit::numbered("sel", 1, 5).carrying("ToolButton"),
          kit::numbered("lock", 2, 5).carrying("SpriteRenderer"),
          kit::numbered("locklayer", 2, 5).carrying("SpriteRenderer"),
          kit::object("bar").carrying("SpriteRenderer"),
          kit::object("selection").carrying("Animator"),
          kit::object("text1"),
          kit::object("text2"),
          kit::object("locked").carrying("AudioSource")};
}

namespace {
// Indexed by level minus 2, since level 1 has no key: level 2 uses entry 0 and level 5 entry 3.
const char* const kLevelKeys[] = {AppConstants::CHECK_LEVEL_2_LOCKED, AppConstants::CHECK_LEVEL_3_LOCKED,
                                  AppConstants::CHECK_LEVEL_4_LOCKED, AppConstants::CHECK_LEVEL_5_LOCKED};
constexpr eng::Color kHidden{1.f, 1.f, 1.f, 0.f};
}  // namespace

// Levels 1 and 2 start in the same scene; the number itself is kept in GameManager's
// selectionCheck by tapSel.
int Select::firstSceneOf(int level) {
  switch (level) {
    case 1:
    case 2: return scenes::kCleaning;
    case 3: return scenes::kTV;
    case 4: return scenes::kFridge;
    case 5: return scenes::kCamera;
    default: return -1;
  }
}

void Select::start() {
  eng::Engine& e = engine();
  e.filesOf(scenes::kLoading);  // in the browser the next screen's files start coming now
  screens::setGameAspect(e);
  for (int n = 2; n <= 5; ++n) {
    if (e.prefs().getInt(kLevelKeys[n - 2]) != 1) continue;
    const std::string num = std::to_string(n);
    e.log().info("selection" + num + " unlocked");
    for (const std::string& name : {"lock" + num, "locklayer" + num})
      if (auto* s = game::needComponent<eng::SpriteRenderer>(e, name)) s->color = kHidden;
    if (auto* card = game::needComponent<ToolButton>(e, "sel" + num)) card->setEnabled(true);
  }
  if (MobAdsNetwork* ads = screens::adManager()) ads->ShowBanner();
}

void Select::update() {
  eng::Engine& e = engine();
  screens::keepLandscape(e);
  // Sets the flag and never clears it, so the back key stays open on later frames whatever step()
  // then returns.
  if (screens::LoadingOverlay::step(e, barProgress, LoadingScene)) backToMain = true;
  if (backToMain && e.input().backDown()) e.loadScene(scenes::kMainMenu);
  if (e.input().pointerDown())
    if (const int card = closedCardAt(e.input().pointerPosition())) lockedTap(card);
  keepTapUnderAd();
}

// Called on each frame. While the screen is covered it may note one card; on the first uncovered
// frame it starts that card.
void Select::keepTapUnderAd() {
  eng::Engine& e = engine();
  const eng::Input& in = e.input();
  const double now = e.time().realtimeSinceStartup;
  if (in.blanked()) {
    // Marks the first covered frame only, so the window is measured from there. With the cover at
    // 10.0 s, a press at 10.3 s is kept and one at 10.7 s is not. A card already noted is not
    // replaced by a second press.
    if (coveredSince_ < 0) coveredSince_ = now;
    if (in.pointerDownUnderCover() && now - coveredSince_ <= kAimedAtCardSeconds && !cardUnderAd_) {
      const int card = cardAt(in.pointerPosition());
      const auto* button = card ? game::needComponent<ToolButton>(e, "sel" + std::to_string(card)) : nullptr;
      if (button && button->enabled()) cardUnderAd_ = card;
    }
    return;
  }
  coveredSince_ = -1;
  if (const int card = cardUnderAd_) {
    // Cleared before the tap is replayed, so one press starts a level at most once.
    cardUnderAd_ = 0;
    if (e.pendingScene() < 0) tapSel(card);  // unless the card's own tap got through before the ad
  }
}

int Select::cardAt(eng::Vec2 screen) {
  eng::Engine& e = engine();
  const eng::Vec2 world(e.camera().screenToWorld(eng::Vec3(screen, 0.f), e.screen()));
  const auto hits = e.physics().raycastAll(world);
  if (hits.empty()) return 0;  // nearest first: a card under a dialog is not tapped
  const eng::GameObject& hit = hits.front().collider->gameObject();
  for (int n = 1; n <= 5; ++n)
    if (hit.name == "sel" + std::to_string(n)) return n;
  return 0;
}

int Select::closedCardAt(eng::Vec2 screen) {
  const int card = cardAt(screen);
  // Drops both 0, no card, and 1, the card that has no lock.
  if (card < 2) return 0;
  const auto* button = game::needComponent<ToolButton>(engine(), "sel" + std::to_string(card));
  return button && !button->enabled() ? card : 0;
}

void Select::lockedTap(int card) {
  eng::Engine& e = engine();
  if (auto* sound = game::needComponent<eng::AudioSource>(e, "locked")) sound->play();
  // The start time is renewed on each tap, but a second sequence is not started while one runs:
  // the running one reads the new time and swings from full strength again. The card number is the
  // index, hence arrays of six.
  shakeStart_[static_cast<std::size_t>(card)] = e.time().time;
  if (!shaking_[static_cast<std::size_t>(card)]) startSequence(shake(card));
}

eng::Sequence Select::shake(int card) {
  const auto i = static_cast<std::size_t>(card);
  eng::GameObject* lock = game::need(engine(), "lock" + std::to_string(card));
  if (!lock) co_return;
  shaking_[i] = true;
  // A quick "no" of the padlock: five swings that die away, ending upright.
  for (;;) {
    const double t = engine().time().time - shakeStart_[i];
    if (t >= kShakeSeconds) break;
    const double left = 1 - t / kShakeSeconds;
    // Degrees: up to 16, shrinking in a straight line to 0 over five full sine periods. At t =
    // 0.02 s the sine is at its first peak and 0.95 of the strength is left, giving 15.2; the next
    // peak, at 0.10 s, gives 12.
    const double angle = 16 * left * std::sin(t / kShakeSeconds * 5 * 2 * std::numbers::pi);
    lock->transform.setLocalEulerAngles({0.f, 0.f, static_cast<float>(angle)});
    co_await eng::nextFrame;
  }
  // The last frame before the end may have left the lock tilted, so upright is set outright.
  lock->transform.setLocalEulerAngles({0.f, 0.f, 0.f});
  shaking_[i] = false;
}

// Does not look at the lock itself: keepTapUnderAd checks that the card is enabled before calling.
// A number without a scene is still stored, but loads nothing.
void Select::tapSel(int num) {
  GameManager::Instance().selectionCheck = num;
  const int scene = firstSceneOf(num);
  if (scene >= 0) LoadingScreen::handOff(engine(), scene);
}

void Select::showSel() {
  eng::Engine& e = engine();
  if (auto* anim = game::needComponent<eng::Animator>(e, "selection")) anim->setEnabled(true);
  if (eng::GameObject* card = game::need(e, "sel1"))
    e.tweens().moveLocal(*card, {-2.83f, -0.27f, 1.f}, 0.7f).setDelay(0.1f).setEase(eng::Ease::OutSine);
  // The second card carries the callback because it arrives last, at 0.3 + 0.7 = 1.0 s against 0.8
  // s for the first.
  if (eng::GameObject* card = game::need(e, "sel2"))
    e.tweens()
        .moveLocal(*card, {2.94f, -0.27f, 1.f}, 0.7f)
        .setDelay(0.3f)
        .setEase(eng::Ease::OutSine)
        .onComplete(this, &Select::showText);
}

void Select::showText() {
  eng::Engine& e = engine();
  if (eng::GameObject* t = game::need(e, "text1"))
    e.tweens().scale(*t, {1.f, 1.f, 1.f}, 0.7f).setDelay(0.1f).setEase(eng::Ease::OutElastic);
  if (eng::GameObject* t = game::need(e, "text2"))
    e.tweens().scale(*t, {1.f, 1.f, 1.f}, 0.7f).setDelay(0.3f).setEase(eng::Ease::OutElastic);
}
