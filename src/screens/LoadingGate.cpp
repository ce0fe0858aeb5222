#include "screens/LoadingGate.h"

#include "ads/MobAdsNetwork.h"
#include "core/SceneList.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "screens/ScreenSetup.h"

ENG_REFLECT(LoadingGate) {}

namespace {

// In front of every scene object (colliders lie at z 0 to 2) and behind the leave box (z -8).
constexpr float kGateZ = -6.f;
// Above the tools a finger carries (60), under the overlay's bar and caption (70 to 72).
constexpr int kOrder = 66;
constexpr float kShadeAlpha = 0.3f;
constexpr float kShadeScale = 1.6f;  // past the widest window around the 3:2 view

// An ad can come at the overlay's end only where the ad manager has started the ad network.
bool adsOn() {
  const MobAdsNetwork* ads = screens::adManager();
  return ads && ads->initialized;
}

}  // namespace

void LoadingGate::install(eng::Engine& e) {
  e.sceneHooks.push_back([&e] {
    // The selection and the final screen open with the overlay too, but hold only buttons: a tap
    // there leaves at once (or, as the ad comes up, is kept for when it closes), nothing strands.
    if (!e.sceneDevices() || e.sceneDevices()->empty()) return;  // only a repair scene names its devices
    if (eng::GameObject* overlay = e.find(kOverlay)) addTo(e, *overlay);
  });
}

LoadingGate& LoadingGate::addTo(eng::Engine& e, eng::GameObject& overlay) {
  eng::GameObject& root = e.createObject(kObject);
  root.transform.localPosition = {0.f, 0.f, kGateZ};

  eng::GameObject& shade = e.createObject("loadingShade", &root.transform);
  shade.transform.localScale = {kShadeScale, kShadeScale, 1.f};
  auto& s = shade.addComponent<eng::SpriteRenderer>();
  s.sprite = "ui/shade";
  s.sortingOrder = kOrder;
  s.color = eng::Color(1.f, 1.f, 1.f, kShadeAlpha);
  shade.addComponent<eng::BoxCollider>();  // fits the shade: every press lands on it

  eng::GameObject& caption = e.createObject("loadingWait", &root.transform);
  auto& t = caption.addComponent<eng::Text>();
  t.key = "loading.plain";
  t.size = {8.f, 0.45f};
  e.texts().apply(t);
  t.fontSize = 0.3f;
  t.bold = true;
  t.color = eng::kWhite;
  t.sortingOrder = kOrder + 1;

  auto& gate = root.addComponent<LoadingGate>();
  gate.overlay_ = &overlay;
  gate.shade_ = &shade;
  gate.caption_ = &caption;
  gate.refresh();  // before the scene's first frame takes its first touch
  return gate;
}

bool LoadingGate::holding() const {
  const eng::GameObject* shade = shade_.get();
  return shade && shade->activeSelf();
}

void LoadingGate::update() { refresh(); }

void LoadingGate::refresh() {
  const eng::GameObject* overlay = overlay_.get();
  const bool overlayUp = overlay && overlay->activeInHierarchy();
  const MobAdsNetwork* ads = screens::adManager();
  const bool adComing = ads && ads->interstitialUp();
  const bool hold = (overlayUp && adsOn()) || adComing;
  if (eng::GameObject* shade = shade_.get()) shade->setActive(hold);
  // The overlay's caption says it while the overlay is up; after it, until the ad shows, this one.
  if (eng::GameObject* caption = caption_.get()) caption->setActive(hold && !overlayUp);
}
