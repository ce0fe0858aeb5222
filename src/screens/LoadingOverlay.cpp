#include "screens/LoadingOverlay.h"

#include "ads/MobAdsNetwork.h"
#include "core/SceneLookup.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "screens/ScreenSetup.h"

namespace screens {

bool LoadingOverlay::step(eng::Engine& e, bool& barProgress, eng::GameObject* loadingScene) {
  if (!barProgress) return false;
  e.log().info("in update");
  auto* bar = game::needComponent<eng::SpriteRenderer>(e, "bar");
  if (!bar) return false;
  const float width = bar->size.x;
  if (width <= kEndWidth) {
    const float grow = e.time().deltaTime;
    bar->size = {width + grow, kHeight};
    // A sliced sprite is drawn centred on its object: moving it by half the growth keeps its left
    // end where the scene put it, so the bar fills from the left like a progress bar.
    bar->transform().localPosition.x += grow / 2;
    return false;
  }
  barProgress = false;
  e.log().info("scene loaded");
  if (MobAdsNetwork* ads = adManager()) ads->ShowInterstitial();
  if (loadingScene) loadingScene->setActive(false);
  return true;
}

}  // namespace screens
