#include "screens/LoadingScreen.h"

#include "ads/MobAdsNetwork.h"
#include "core/SceneList.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Services.h"
#include "platform/UI.h"
#include "screens/ScreenSetup.h"

ENG_REFLECT(LoadingScreen) {
  r.field("bar", &LoadingScreen::bar);
  r.field("loadingtext", &LoadingScreen::loadingtext);
  r.field("adsloadingtext", &LoadingScreen::adsloadingtext);
}

void LoadingScreen::handOff(eng::Engine& engine, int index) {
  engine.loadScene(scenes::kLoading);
  // Has to be stored before the loading scene's start() runs, which already requests this scene's
  // files.
  loadlevelindex = index;
}

void LoadingScreen::start() {
  check_which_is_loading = engine().services().reachability != eng::Reachability::NotReachable;
  if (!check_which_is_loading) engine().log().warning("No internet connection");
  AdShown = false;
  barClock.reset();
  if (bar) bar->setValue(0);
  const bool plain = stop_ads_at_play || !check_which_is_loading;
  if (loadingtext) loadingtext->setActive(plain);
  if (adsloadingtext) adsloadingtext->setActive(!plain);
  if (MobAdsNetwork* ads = screens::adManager()) ads->HideBanner();
  fetchFailed_ = false;
  engine().filesOf(loadlevelindex);  // in the browser the target's files start coming now
}

void LoadingScreen::showFiles(eng::Engine::FilesState files) {
  using State = eng::Engine::FilesState;
  const bool failed = files == State::Failed;
  if (failed && !fetchFailed_)
    engine().log().warning("could not download the files of scene " + std::to_string(loadlevelindex) + "; trying again");
  fetchFailed_ = failed;
  // The bar stays full while the files come; a failed download says so and is tried again.
  if (files == State::Ready || (!failed && bar->value() < 1)) return;
  if (adsloadingtext) adsloadingtext->setActive(false);
  if (!loadingtext) return;
  loadingtext->setActive(true);
  if (auto* caption = loadingtext->getComponent<eng::Text>()) {
    caption->key = failed ? kFetchFailedKey : kFetchingKey;
    engine().texts().apply(*caption);
  }
}

void LoadingScreen::update() {
  if (!bar) return;
  // Real time, as the frames it was counted in: the interlude keeps its length whatever the time scale.
  for (int n = barClock.advance(engine().time().unscaledDeltaTime); n > 0 && bar->value() < 1; --n)
    bar->setValue(bar->value() + kStep);
  if (bar->value() >= 0.5f && !AdShown && !stop_ads_at_play) {
    AdShown = true;
    if (MobAdsNetwork* ads = screens::adManager()) ads->ShowInterstitial();
    engine().log().info("show interstitial ads");
  }
  const eng::Engine::FilesState files = engine().filesOf(loadlevelindex);
  showFiles(files);
  // While a download fails, the back key leads out to a screen whose files are in: the selection the
  // player came through, or the menu (which comes with the game) when the selection was the target.
  if (fetchFailed_ && engine().input().backDown()) {
    engine().loadScene(loadlevelindex == scenes::kSelection ? scenes::kMainMenu : scenes::kSelection);
    return;
  }
  if (bar->value() == 1 && files == eng::Engine::FilesState::Ready) {
    stop_ads_at_play = false;
    engine().time().timeScale = 1;
    engine().loadScene(loadlevelindex);
  }
}
