/*
 * Loads one app-open ad, judges whether it is fresh enough and shows it, then loads the next once
 * it is dismissed or fails to present. LoadAd fills ad and loadTime when the SDK answers;
 * ShowAdIfAvailable needs both, so LoadAd has to come first.
 */
#include "ads/AppOpenAdManager.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

AppOpenAdManager& AppOpenAdManager::Instance() {
  static AppOpenAdManager one;
  return one;
}

void AppOpenAdManager::LoadAd(eng::Engine& engine) {
  eng::AdSdk* sdk = engine.ads();
  if (!sdk) return;
  // The answer may come after this call has returned, so the engine's log must still exist then.
  eng::Log* log = &engine.log();
  sdk->loadAppOpen(AD_UNIT_ID, eng::ScreenOrientation::Portrait, eng::AdRequest{},
                   [this, log](std::shared_ptr<eng::AppOpenAd> loaded, const eng::AdError* error) {
                     if (error || !loaded) {
                       log->info("Failed to load the ad. (reason: " + (error ? error->message : std::string()) + ")");
                       return;
                     }
                     ad = std::move(loaded);
                     loadTime = utcNow();
                   });
}

bool AppOpenAdManager::IsAdAvailable() const {
  using Hours = std::chrono::duration<double, std::ratio<3600>>;
  // Hours are counted with their fraction: 3 h 59 min gives about 3.98 and passes, exactly 4 h
  // does not.
  return ad && std::chrono::duration_cast<Hours>(utcNow() - loadTime).count() < 4.0;
}

void AppOpenAdManager::ShowAdIfAvailable(eng::Engine& engine) {
  if (!IsAdAvailable() || isShowingAd) return;
  eng::Engine* e = &engine;
  eng::Log* log = &engine.log();
  ad->onDismissed = [this, e, log] {
    log->info("Closed app open ad");
    ad = nullptr;
    isShowingAd = false;
    LoadAd(*e);
  };
  ad->onFailedToPresent = [this, e, log](const eng::AdError& err) {
    log->info("Failed to present the ad (reason: " + err.message + ")");
    ad = nullptr;
    LoadAd(*e);
  };
  ad->onPresented = [this, log] {
    log->info("Displayed app open ad");
    // Blocks a second show until onDismissed clears it.
    isShowingAd = true;
  };
  ad->onImpression = [log] { log->info("Recorded ad impression"); };
  ad->onPaid = [log](const eng::AdValue& v) {
    log->info("Received paid event. (currency: " + v.currencyCode + ", value: " + std::to_string(v.valueMicros));
  };
  ad->show();
}
