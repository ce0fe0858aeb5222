/*
 * Keeps one ad manager alive across scene loads and runs every ad format through the engine's ad
 * SDK. InitializeAds() waits for a network, and the SDK's answer then requests the formats whose
 * flags are set. Each request creates an ad, binds its handlers and only then loads it; the
 * handlers log, update the shared state and in many cases request the next ad. All of them are
 * bound through life_, so cutting it in onDestroy() silences them together. update() does the work
 * that must wait for a frame: filling the native panel and giving up on an interstitial that never
 * opens.
 */
#include "ads/MobAdsNetwork.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UI.h"

// Null until the first awake() and again once that object is destroyed, so users of the pointer
// have to allow for null.
MobAdsNetwork* MobAdsNetwork::instance = nullptr;

// The strings are the names that data outside the code refers to, odd spellings included, so
// renaming a C++ member must leave its string as it is.
ENG_REFLECT(MobAdsNetwork) {
  r.field("BannerID", &MobAdsNetwork::BannerID);
  r.field("InterstitialIds", &MobAdsNetwork::InterstitialIds);
  r.field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId);
  r.field("RewardedInterstitialId", &MobAdsNetwork::RewardedInterstitialId);
  r.field("AppOpenId", &MobAdsNetwork::AppOpenId);
  r.field("NativeId", &MobAdsNetwork::NativeId);
  r.field("PackageName", &MobAdsNetwork::PackageName);
  r.field("bannerUsed", &MobAdsNetwork::bannerUsed);
  r.field("customBannerUsed", &MobAdsNetwork::customBannerUsed);
  r.field("intersitialUsed", &MobAdsNetwork::intersitialUsed);
  r.field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
  r.field("rewardedInterstitialUsed", &MobAdsNetwork::rewardedInterstitialUsed);
  r.field("appOpenAdUsed", &MobAdsNetwork::appOpenAdUsed);
  r.field("nativeAdUsed", &MobAdsNetwork::nativeAdUsed);
  r.field("nativeAdCanvas", &MobAdsNetwork::nativeAdCanvas);
  r.field("adNativePanel", &MobAdsNetwork::adNativePanel);
  r.field("adIcon", &MobAdsNetwork::adIcon);
  r.field("adChoices", &MobAdsNetwork::adChoices);
  r.field("adHeadline", &MobAdsNetwork::adHeadline);
  r.field("adCallToAction", &MobAdsNetwork::adCallToAction);
  r.field("adAdvertiser", &MobAdsNetwork::adAdvertiser);
  r.method("InitializeAds", &MobAdsNetwork::InitializeAds);
  r.method("ShowBanner", &MobAdsNetwork::ShowBanner);
  r.method("HideBanner", &MobAdsNetwork::HideBanner);
  r.method("ShowCustomBanner", &MobAdsNetwork::ShowCustomBanner);
  r.method("HideCustomBanner", &MobAdsNetwork::HideCustomBanner);
  r.method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
  // ShowRewardedAd is overloaded; the cast picks the version without callbacks, in line with the
  // other methods registered here, none of which takes an argument.
  r.method("ShowRewardedAd", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd));
  r.method("ShowRewardedInterstitialAd", &MobAdsNetwork::ShowRewardedInterstitialAd);
  r.method("ShowAppOpenAd", &MobAdsNetwork::ShowAppOpenAd);
  r.method("ShowNativeAd", &MobAdsNetwork::ShowNativeAd);
  r.method("HideNativeAd", &MobAdsNetwork::HideNativeAd);
  r.method("RateUs", &MobAdsNetwork::RateUs);
}


// ---- Lifecycle ---------------------------------------------------------------------------------------

void MobAdsNetwork::awake() {
  if (!instance) {
    engine().keepAcrossLoads(gameObject());
    instance = this;
    // The canvas is a separate object with its own reference, so it has to be kept across loads
    // explicitly; keeping the manager's object does not name it.
    if (auto* canvas = nativeAdCanvas.get()) engine().keepAcrossLoads(*canvas);
  } else {
    // Reloading the main menu brings another copy: the first one stays the manager.
    engine().destroy(gameObject());
  }
}

// Reports the package name only while the surviving manager is not yet initialised, so a later
// copy adds no second report after that. The native panel starts hidden and stays so until
// fillNativePanel() has an ad to put in it.
void MobAdsNetwork::start() {
  if (instance && !instance->initialized) {
    if (PackageName.empty()) engine().log().error("Enter a valid package name in inspector view!");
    else engine().log().info("Package Name IS :" + PackageName);
  }
  interstitialCounter = 0;
  if (auto* panel = adNativePanel.get()) panel->setActive(false);
}

void MobAdsNetwork::update() {
  // The flag is cleared before the fill, so each delivered ad fills the panel once. An ad that
  // arrives later raises the flag again and gets its own fill.
  if (nativeAdLoaded) {
    nativeAdLoaded = false;
    fillNativePanel();
  }
  // An SDK that never answers a show must not hold the game's scenes for ever.
  if (interstitialUp() && !interstitialOpened_ &&
      engine().time().realtimeSinceStartup - interstitialAskedAt_ >= kOpenWithin) {
    // Reached when a show was asked for, onOpened has not come, and at least kOpenWithin of real
    // time has passed. Ending the wait here clears only the bookkeeping; the ad object itself is
    // left in place.
    engine().log().warning("the interstitial did not open; play goes on");
    interstitialDone();
  }
}

// Every full-screen format calls this as it opens, so that a press held at that moment ends
// instead of staying down beneath the ad.
void MobAdsNetwork::fullScreenOpened() { engine().releasePress(); }

// Shared by the closed, failed and timed-out paths. A show stores the time since startup, so -1
// cannot be mistaken for a real moment of asking.
void MobAdsNetwork::interstitialDone() {
  interstitialAskedAt_ = -1;
  interstitialOpened_ = false;
}

void MobAdsNetwork::onDestroy() {
  // Nothing the SDK still holds may reach this object any more.
  life_.cut();
  // A duplicate that awake() destroyed also comes through here. It must stop at this point, or it
  // would clear the pointer to the surviving manager.
  if (instance != this) return;
  instance = nullptr;
  releaseAds();
}

// Destroys the ads that offer destroy() before dropping the references; the native loader and ad
// are only dropped. It runs after life_ is cut, so an event raised by a destroy() cannot start a
// new load.
void MobAdsNetwork::releaseAds() {
  if (bannerView) bannerView->destroy();
  if (customBannerView) customBannerView->destroy();
  if (interstitial) interstitial->destroy();
  if (rewardedAd) rewardedAd->destroy();
  if (rewardedInterstitialAd) rewardedInterstitialAd->destroy();
  if (OpenAppAd) OpenAppAd->destroy();
  bannerView = customBannerView = nullptr;
  interstitial = nullptr;
  rewardedAd = nullptr;
  rewardedInterstitialAd = nullptr;
  OpenAppAd = nullptr;
  nativeAdLoader = nullptr;
  nativeAd = nullptr;
}

// Callers treat null as "ads are off" and return quietly. The warning is given once per manager,
// since every request passes through here and would otherwise repeat it.
eng::AdSdk* MobAdsNetwork::sdk() const {
  eng::AdSdk* s = engine().ads();
  if (!s && !warnedNoSdk_) {
    warnedNoSdk_ = true;
    engine().log().warning("no advertising SDK installed: ads are off");
  }
  return s;
}

// Any kind of connection counts, not just Wi-Fi. The state is read afresh on each call, so answers
// can differ between a request and its failure handler.
bool MobAdsNetwork::reachable() const {
  return engine().services().reachability != eng::Reachability::NotReachable;
}

// ---- Initialisation ----------------------------------------------------------------------------------

void MobAdsNetwork::InitializeAds() {
  // Without an SDK this gives up for good, while without a network it schedules a retry.
  // `initialized` is not set here but in the SDK's callback, so the other methods still see false
  // when this returns.
  if (initialized) return;
  if (reachable()) {
    eng::AdSdk* s = sdk();
    if (!s) return;
    s->initialize(life_.bind([this](const eng::InitializationStatus&) { onInitializationComplete(); }));
    s->setPauseAppDuringFullScreenAds(true);
    return;
  }
  startSequence(retryInitialization());
}

eng::Sequence MobAdsNetwork::retryInitialization() {
  // The flag means that a wait is in progress, not that initialisation has happened. Several
  // offline calls to InitializeAds() therefore share a single five-second wait.
  if (initializedCalled) co_return;  // one retry pending is enough
  initializedCalled = true;
  engine().log().info("Ads: no network, initialisation retry in 5 s");
  co_await eng::waitRealtime(5.f);
  // Has to be cleared before the call below: if the network is still away, InitializeAds() starts
  // a new retry, which would quit at the check above and end the chain.
  initializedCalled = false;
  InitializeAds();
}

void MobAdsNetwork::onInitializationComplete() {
  // Set before any request, because handlers and show methods test it. A banner that reported its
  // load at once would otherwise reach ShowBanner() and be turned away.
  initialized = true;
  if (bannerUsed) RequestBanner();
  if (customBannerUsed) RequestCustomBanner();
  // Loading starts from the first interstitial unit; later units are tried only when one fails to
  // load.
  if (intersitialUsed) LoadInterstitial(0);
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  if (rewardedInterstitialUsed) CreateAndLoadRewardedInterstitial();
  if (appOpenAdUsed) LoadAppOpenAd();
  if (nativeAdUsed) RequestNativeAd();
}

// ---- Banners -----------------------------------------------------------------------------------------

void MobAdsNetwork::attachBannerHandlers(eng::BannerView& view, BannerStatus& status, void (MobAdsNetwork::*show)(),
                                         void (MobAdsNetwork::*hide)()) {
  // Both banners share these handlers; the status reference and the two member pointers tell them
  // apart.
  eng::Log& log = engine().log();
  // The screens may have asked for either state while it loaded: the last request wins.
  view.onLoaded = life_.bind([this, &log, &status, show, hide] {
    log.info("HandleAdLoaded event received");
    // The status is read when the ad arrives, not when the handler is bound. If HideBanner() runs
    // during the load, the status is Hide by now and the fresh view is hidden instead of shown.
    if (status == BannerStatus::Hide) (this->*hide)();
    else (this->*show)();
  });
  view.onFailedToLoad = life_.bind([&log](const eng::AdError& e) {
    log.info("HandleFailedToReceiveAd event received with message: " + e.message);
  });
  view.onOpened = life_.bind([&log] { log.info("HandleAdOpened event received"); });
  view.onClosed = life_.bind([&log] { log.info("HandleAdClosed event received"); });
}

// Replaces any earlier view. The new one is stored in bannerView before loadAd(), so the loaded
// handler's call to ShowBanner() finds a view and does not request another.
void MobAdsNetwork::RequestBanner() {
  eng::AdSdk* s = sdk();
  if (!s) return;
  if (bannerView) bannerView->destroy();
  bannerView = s->createBanner(BannerID, eng::AdSize::SmartBanner, eng::AdPosition::Top);
  attachBannerHandlers(*bannerView, statusOfBanner, &MobAdsNetwork::ShowBanner, &MobAdsNetwork::HideBanner);
  bannerView->loadAd({});
}

// Uses the same BannerID as the top banner; only the size, the position and the status it follows
// differ.
void MobAdsNetwork::RequestCustomBanner() {
  eng::AdSdk* s = sdk();
  if (!s) return;
  if (customBannerView) customBannerView->destroy();
  customBannerView = s->createBanner(BannerID, eng::AdSize::MediumRectangle, eng::AdPosition::BottomLeft);
  attachBannerHandlers(*customBannerView, statusOfCustomBanner, &MobAdsNetwork::ShowCustomBanner,
                       &MobAdsNetwork::HideCustomBanner);
  customBannerView->loadAd({});
}

void MobAdsNetwork::ShowBanner() {
  // The wish is recorded first, even when nothing can be shown yet, since the loaded handler reads
  // it. After initialisation a missing view is requested here, which covers a manager whose
  // bannerUsed flag is off.
  statusOfBanner = BannerStatus::Show;
  if (!initialized) return;  // applied once the banner has loaded
  if (bannerView) bannerView->show();
  else RequestBanner();
}

// Unlike ShowBanner(), this never requests a view: with none there, recording Hide is enough for
// one that loads later.
void MobAdsNetwork::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  if (initialized && bannerView) bannerView->hide();
}

void MobAdsNetwork::ShowCustomBanner() {
  statusOfCustomBanner = BannerStatus::Show;
  if (!initialized) return;
  if (customBannerView) customBannerView->show();
  else RequestCustomBanner();
}

void MobAdsNetwork::HideCustomBanner() {
  statusOfCustomBanner = BannerStatus::Hide;
  if (initialized && customBannerView) customBannerView->hide();
}

// ---- Interstitial ------------------------------------------------------------------------------------

void MobAdsNetwork::LoadInterstitial(int id) {
  // Loads the unit at index id, replacing the ad held so far. An index outside the list is passed
  // to LoadNextInterstitial(), which always comes back with a valid one, so the two calls cannot
  // bounce between each other.
  const int count = static_cast<int>(InterstitialIds.size());
  if (count == 0) {
    // Without a unit the rotation below would chase itself for ever.
    if (!warnedNoInterstitial_) engine().log().warning("no interstitial ad unit configured");
    warnedNoInterstitial_ = true;
    return;
  }
  if (id < 0 || id >= count) {
    LoadNextInterstitial();
    return;
  }
  eng::AdSdk* s = sdk();
  if (!s) return;
  if (interstitial) interstitial->destroy();
  interstitial = s->createInterstitial(InterstitialIds[static_cast<std::size_t>(id)]);
  eng::InterstitialAd* ad = interstitial.get();
  eng::Log& log = engine().log();
  ad->onLoaded = life_.bind([this, &log] {
    log.info("HandleInterstitialLoaded event received");
    // A success sends the rotation back to the start, so the load after this ad closes tries the
    // first unit again.
    interstitialCounter = 0;
  });
  ad->onFailedToLoad = life_.bind([this, &log, ad](const eng::AdError& e) {
    log.info("HandleInterstitialFailedToLoad event received with message: " + e.message);
    ad->clearHandlers();
    // Steps 0, 1, 2 and back to 0. With three units, a failure of the first sets 1 and the second
    // is tried; a failure of the third returns to the first. With a single unit the counter
    // becomes 1, which LoadNextInterstitial() finds out of range and resets to 0.
    interstitialCounter = interstitialCounter == 0 ? 1 : interstitialCounter == 1 ? 2 : 0;
    if (reachable() && initialized) LoadNextInterstitial();
  });
  ad->onOpened = life_.bind([this, &log] {
    log.info("HandleInterstitialOpened event received");
    // Stops the time limit in update(): from here on the ad may stay up for as long as the player
    // leaves it.
    interstitialOpened_ = true;
    fullScreenOpened();
  });
  ad->onFailedToShow = life_.bind([this, &log, ad](const eng::AdError& e) {
    log.info("HandleInterstitialFailedToShow event received with message: " + e.message);
    ad->clearHandlers();
    // Ends the wait before the next ad is requested, so the failed show no longer counts as being
    // up.
    interstitialDone();
    LoadNextInterstitial();
  });
  ad->onClosed = life_.bind([this, &log, ad] {
    log.info("HandleInterstitialClosed event received");
    ad->clearHandlers();
    interstitialDone();
    LoadNextInterstitial();
  });
  ad->loadAd({});
}

// Loads the unit the counter points at without advancing it; only a failed load moves it on. A
// counter past the end of a short list falls back to the first unit.
void MobAdsNetwork::LoadNextInterstitial() {
  if (interstitialCounter >= 0 && interstitialCounter < static_cast<int>(InterstitialIds.size())) {
    LoadInterstitial(interstitialCounter);
  } else {
    interstitialCounter = 0;
    LoadInterstitial(0);
  }
}

void MobAdsNetwork::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) {
    // The time and the cleared flag must be in place before show(): if the ad reports its opening
    // from within that call, setting them afterwards would erase the report and the time limit
    // would run out on an open ad.
    interstitialAskedAt_ = engine().time().realtimeSinceStartup;
    interstitialOpened_ = false;
    interstitial->show();
  } else if (reachable() && initialized) {
    // Nothing is shown on this call; it only asks for an ad that a later call may find loaded.
    LoadNextInterstitial();
  }
}

// ---- Rewarded ----------------------------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  eng::AdSdk* s = sdk();
  if (!s) return;
  rewardedAd = s->createRewarded(RewardedVideoId);
  eng::RewardedAd* ad = rewardedAd.get();
  eng::Log& log = engine().log();
  ad->onLoaded = life_.bind([&log] { log.info("RewardedAdLoaded event received"); });
  ad->onOpening = life_.bind([this, &log] {
    log.info("RewardedAdOpening event received");
    fullScreenOpened();
  });
  ad->onRewardEarned = life_.bind([this](const eng::AdReward&) {
    // Calls a local copy of the action. The action may itself call ShowRewardedAd() with new
    // callbacks, which would replace the stored function while it is still running.
    if (auto success = successAction) success();
  });
  ad->onFailedToShow = life_.bind([this, &log, ad](const eng::AdError& e) {
    ad->clearHandlers();
    if (auto fail = failAction) fail();
    CreateAndLoadRewardedAd();
    log.info("RewardedAdFailedToShow event received with message: " + e.message);
  });
  // Closing does not run failAction, so a player who leaves before earning the reward triggers
  // neither callback from this handler.
  ad->onClosed = life_.bind([this, &log, ad] {
    ad->clearHandlers();
    CreateAndLoadRewardedAd();
    log.info("RewardedAdClosed event received");
  });
  ad->loadAd({});
}

// Stores both callbacks before showing, since the ad's handlers read them from the members when
// the event comes. If no ad is ready, Fail runs before this method returns and Success is not
// called.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
    return;
  }
  // Taken before the reload below, which would make the pointer non-null and hide the fact that
  // there had been no ad at all.
  const bool existed = rewardedAd != nullptr;
  if (reachable() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
  if (auto fail = failAction) fail();
  if (existed) engine().log().info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
  else engine().log().info("Rewarded ad is not ready yet");
}

// ---- Rewarded interstitial ---------------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedInterstitial() {
  // The SDK delivers this format as a finished object through a callback, so the member stays null
  // while loading. ShowRewardedInterstitialAd() takes null as "not ready".
  eng::AdSdk* s = sdk();
  if (!s) return;
  if (rewardedInterstitialAd) {
    rewardedInterstitialAd->destroy();
    rewardedInterstitialAd = nullptr;
  }
  eng::Log& log = engine().log();
  s->loadRewardedInterstitial(
      RewardedInterstitialId, {},
      life_.bind([this, &log](std::shared_ptr<eng::RewardedInterstitialAd> loaded, const eng::AdError* error) {
        // After a failed load the member stays null and no retry is made here.
        if (error || !loaded) {
          log.info("Rewarded Interstitial Ad Not Loaded");
          return;
        }
        rewardedInterstitialAd = loaded;
        // The handlers capture a plain pointer: the shared one, stored in the ad's own handlers,
        // would make the ad keep itself alive.
        eng::RewardedInterstitialAd* ad = loaded.get();
        ad->onFailedToPresent = life_.bind([this, &log, ad](const eng::AdError&) {
          ad->clearHandlers();
          CreateAndLoadRewardedInterstitial();
          log.info("Rewarded interstitial ad has failed to present.");
        });
        ad->onPresented = life_.bind([this, &log] {
          log.info("Rewarded interstitial ad has presented.");
          fullScreenOpened();
        });
        ad->onDismissed = life_.bind([this, &log, ad] {
          ad->clearHandlers();
          CreateAndLoadRewardedInterstitial();
          log.info("Rewarded interstitial ad has dismissed presentation.");
        });
        ad->onPaid = life_.bind([&log](const eng::AdValue&) {
          log.info("Rewarded interstitial ad has received a paid event.");
        });
      }));
}

void MobAdsNetwork::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) {
    engine().log().info("Rewarded Interstitial ad is not ready yet");
    return;
  }
  eng::Log& log = engine().log();
  rewardedInterstitialAd->show(life_.bind([&log](const eng::AdReward&) { log.info("Reward Interstitial"); }));
  CreateAndLoadRewardedInterstitial();
}

// ---- App open ----------------------------------------------------------------------------------------

void MobAdsNetwork::LoadAppOpenAd() {
  // The old ad is dropped before the new load, so IsAdAvailable() is false until the callback
  // delivers a replacement.
  eng::AdSdk* s = sdk();
  if (!s) return;
  if (OpenAppAd) {
    OpenAppAd->destroy();
    OpenAppAd = nullptr;
  }
  eng::Log& log = engine().log();
  s->loadAppOpen(AppOpenId, eng::ScreenOrientation::Portrait, {},
                 life_.bind([this, &log](std::shared_ptr<eng::AppOpenAd> loaded, const eng::AdError* error) {
                   if (error || !loaded) {
                     // The error may be null even on this path, when the SDK hands over no ad and
                     // no reason; the text in brackets is then empty.
                     log.info("Failed to load the ad. (reason: " + (error ? error->message : std::string()) + ")");
                     return;
                   }
                   OpenAppAd = loaded;
                   loaded->onDismissed = life_.bind([this, &log] {
                     log.info("Closed app open ad");
                     // Cleared before the reload, so the next ad is not held back by the one just
                     // dismissed.
                     isShowingAd = false;
                     LoadAppOpenAd();
                   });
                   loaded->onFailedToPresent = life_.bind([this, &log](const eng::AdError& e) {
                     log.info("Failed to present the ad (reason: " + e.message + ")");
                     LoadAppOpenAd();
                   });
                   loaded->onPresented = life_.bind([this, &log] {
                     log.info("Displayed app open ad");
                     isShowingAd = true;
                     fullScreenOpened();
                   });
                   loaded->onImpression = life_.bind([&log] { log.info("Recorded ad impression"); });
                   // The age counts from delivery, not from the request, and is read from the same
                   // utcNow() clock that IsAdAvailable() uses.
                   loadTime = utcNow();
                 }));
}

bool MobAdsNetwork::IsAdAvailable() const {
  using Hours = std::chrono::duration<double, std::ratio<3600>>;
  // Fractions of an hour count: an ad loaded at 10:00 is still available at 13:59 (about 3.98) but
  // not at 14:00 (4.0). The null check comes first, so loadTime matters only when there is an ad.
  return OpenAppAd && std::chrono::duration_cast<Hours>(utcNow() - loadTime).count() < 4.0;
}

void MobAdsNetwork::ShowAppOpenAd() {
  // An ad already on screen still passes the age check, so isShowingAd is needed to keep a second
  // show from being issued.
  if (!IsAdAvailable() || isShowingAd) return;
  OpenAppAd->show();
}

// ---- Native ------------------------------------------------------------------------------------------

void MobAdsNetwork::RequestNativeAd() {
  eng::AdSdk* s = sdk();
  if (!s) return;
  // The loader is held in a member because its answer comes later; a local one could be gone
  // before the event.
  nativeAdLoader = s->createNativeAdLoader(NativeId);
  eng::Log& log = engine().log();
  // The event only hands the ad over; the panel is filled by the per-frame step.
  nativeAdLoader->onLoaded = life_.bind([this, &log](std::shared_ptr<eng::NativeAd> ad) {
    log.info("Native ad loaded.");
    nativeAd = std::move(ad);
    nativeAdLoaded = true;
  });
  nativeAdLoader->onFailedToLoad = life_.bind([this, &log](const eng::AdError& e) {
    log.info("Native ad failed to load: " + e.message);
    if (reachable() && initialized) RequestNativeAd();
  });
  nativeAdLoader->loadAd({});
}

void MobAdsNetwork::fillNativePanel() {
  if (!nativeAd) return;
  // The views are scene references: one not kept across loads is gone after the first scene change.
  eng::RawImage* icon = adIcon.get();
  eng::RawImage* choices = adChoices.get();
  eng::Text* headline = adHeadline.get();
  eng::Text* advertiser = adAdvertiser.get();
  eng::Text* action = adCallToAction.get();
  // Each view is optional, so a panel without, say, an advertiser line is still filled with the
  // rest. The contents are set first and the objects carrying them are then registered with the
  // ad.
  if (icon) icon->texture = nativeAd->iconTexture();
  if (choices) choices->texture = nativeAd->choicesLogoTexture();
  if (headline) headline->text = nativeAd->headline();
  if (advertiser) advertiser->text = nativeAd->advertiser();
  if (action) action->text = nativeAd->callToAction();
  if (icon) nativeAd->registerIconView(icon->gameObject());
  if (choices) nativeAd->registerChoicesLogoView(choices->gameObject());
  if (headline) nativeAd->registerHeadlineView(headline->gameObject());
  if (action) nativeAd->registerCallToActionView(action->gameObject());
  if (advertiser) nativeAd->registerAdvertiserView(advertiser->gameObject());
  // Shown last, so the panel never appears with the contents of an earlier ad or none.
  if (auto* panel = adNativePanel.get()) panel->setActive(true);
}

// Switches the canvas only. Whether adNativePanel is active is decided separately, by start() and
// fillNativePanel(), so calling this before an ad has arrived does not activate the panel.
void MobAdsNetwork::ShowNativeAd() {
  if (auto* canvas = nativeAdCanvas.get()) canvas->setActive(true);
}

void MobAdsNetwork::HideNativeAd() {
  if (auto* canvas = nativeAdCanvas.get()) canvas->setActive(false);
}

// ---- Rating ------------------------------------------------------------------------------------------

// The store app's page where there is one; on the desktop and in a browser its web page.
void MobAdsNetwork::RateUs() {
  eng::Services& s = engine().services();
  s.openURL(s.storePage(PackageName));
}
