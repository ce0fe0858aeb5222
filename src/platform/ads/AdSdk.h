#pragma once
// The mobile advertising SDK as the game sees it. Only the ad manager and the small ad components talk
// to it; the screens never do. The desktop and the tests run over the simulated SDK (SimulatedAds.h).
//
// Threading: every event handler and every load or initialisation callback below is called on the main
// thread, at the ad pump of the frame (a frame hook: after the clocks advance, before physics), never
// from the thread that raised it. An implementation whose native callbacks arrive on other threads
// queues them through a MainThreadQueue. Handlers can therefore touch game state freely.
//
// Handlers are plain members: assigning one attaches it, clearing it detaches it. A handler is looked up
// when its event is delivered, so detaching it before then drops the event.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace eng {

class GameObject;

struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// What one impression earned, as the paid events report it.
struct AdValue {
  std::string currencyCode;
  long long valueMicros = 0;
};

struct InitializationStatus {
  bool complete = true;
};

enum class AdSize {
  SmartBanner,      // full-width adaptive strip
  MediumRectangle,  // 300 x 250
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

using AdEvent = std::function<void()>;
using AdErrorEvent = std::function<void(const AdError&)>;
using AdRewardEvent = std::function<void(const AdReward&)>;
using AdPaidEvent = std::function<void(const AdValue&)>;

// Detaches every handler given (each format's clearHandlers lists its own).
template <class... Handler>
void detachAll(Handler&... handlers) {
  ((handlers = nullptr), ...);
}

class BannerView {
 public:
  virtual ~BannerView() = default;
  AdEvent onLoaded;
  AdErrorEvent onFailedToLoad;
  AdEvent onOpened;
  AdEvent onClosed;
  void clearHandlers() { detachAll(onLoaded, onFailedToLoad, onOpened, onClosed); }

  // A loaded banner is visible unless it was hidden.
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Removes it from the screen; no event of it arrives afterwards.
  virtual void destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  AdEvent onLoaded;
  AdErrorEvent onFailedToLoad;
  AdEvent onOpened;
  AdErrorEvent onFailedToShow;  // show() was called but the ad could not be presented
  AdEvent onClosed;
  void clearHandlers() { detachAll(onLoaded, onFailedToLoad, onOpened, onFailedToShow, onClosed); }

  virtual void loadAd(const AdRequest& request) = 0;
  // Loaded and not shown yet: an ad is shown once.
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  // An ad on screen stays until it is closed (its events still arrive); otherwise it goes at once.
  virtual void destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  AdEvent onLoaded;
  AdErrorEvent onFailedToLoad;
  AdEvent onOpening;
  AdErrorEvent onFailedToShow;
  AdRewardEvent onRewardEarned;
  AdEvent onClosed;
  void clearHandlers() { detachAll(onLoaded, onFailedToLoad, onOpening, onFailedToShow, onRewardEarned, onClosed); }

  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

// Full-screen ads that arrive through a load callback already loaded.
class RewardedInterstitialAd {
 public:
  virtual ~RewardedInterstitialAd() = default;
  AdErrorEvent onFailedToPresent;
  AdEvent onPresented;
  AdEvent onDismissed;
  AdPaidEvent onPaid;
  void clearHandlers() { detachAll(onFailedToPresent, onPresented, onDismissed, onPaid); }

  virtual void show(AdRewardEvent onReward) = 0;
  virtual void destroy() = 0;
};

class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  AdEvent onDismissed;
  AdErrorEvent onFailedToPresent;
  AdEvent onPresented;
  AdEvent onImpression;
  AdPaidEvent onPaid;
  void clearHandlers() { detachAll(onDismissed, onFailedToPresent, onPresented, onImpression, onPaid); }

  virtual void show() = 0;
  virtual void destroy() = 0;
};

// The content of a native ad; the game draws it in its own panel and registers the objects that show
// each part, so that taps on them count as clicks on the ad.
class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual std::string iconTexture() const = 0;        // sprite resource path
  virtual std::string choicesLogoTexture() const = 0;  // sprite resource path
  virtual std::string headline() const = 0;
  virtual std::string callToAction() const = 0;
  virtual std::string advertiser() const = 0;
  virtual bool registerIconView(GameObject& o) = 0;
  virtual bool registerChoicesLogoView(GameObject& o) = 0;
  virtual bool registerHeadlineView(GameObject& o) = 0;
  virtual bool registerCallToActionView(GameObject& o) = 0;
  virtual bool registerAdvertiserView(GameObject& o) = 0;
};

class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  std::function<void(std::shared_ptr<NativeAd>)> onLoaded;
  AdErrorEvent onFailedToLoad;

  virtual void loadAd(const AdRequest& request) = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  using InitializationDone = std::function<void(const InitializationStatus&)>;
  // The error is null on success, the ad null on failure.
  using RewardedInterstitialLoaded = std::function<void(std::shared_ptr<RewardedInterstitialAd>, const AdError*)>;
  using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;

  virtual void initialize(InitializationDone done) = 0;
  // Pauses the app while a full-screen ad is shown (honoured on iOS only).
  virtual void setPauseAppDuringFullScreenAds(bool pause) = 0;

  virtual std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> createRewarded(std::string adUnitId) = 0;
  virtual void loadRewardedInterstitial(std::string adUnitId, const AdRequest& request,
                                        RewardedInterstitialLoaded done) = 0;
  virtual void loadAppOpen(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                           AppOpenLoaded done) = 0;
  virtual std::shared_ptr<NativeAdLoader> createNativeAdLoader(std::string adUnitId) = 0;
};

}  // namespace eng
