#pragma once
// A stand-in for the advertising SDK on the desktop and in tests. Initialisation, loads and shows
// complete after configurable delays of real time (so a time scale change does not move them) and fill
// or fail per ad unit: by the fill mode (`--ads fill|fail|flaky`) or, in tests, by a script of outcomes
// per unit. A load that completes while the device reports no network fails.
//
// Every callback goes through one queue and is delivered by the ad pump, a frame hook (after the clocks,
// before physics), on the main thread, whichever thread raised it.
//
// The ads are honest test ads made of ordinary engine objects kept across scene loads: a banner strip at
// the top, the medium rectangle at the bottom left, and full-screen cards (interstitial, rewarded,
// rewarded interstitial, app open). A card takes all input while shown; the game keeps running beneath.
// The close button of an interstitial or app-open card appears after one second; a rewarded card has
// its close button at once and grants the reward when its countdown ends (closed early, no reward).
// The close button sits at the top right of the view (closeButtonScreenPosition(); pixel (1125, 725) of
// the 1200 x 800 view); the back key closes a card once its close button is shown. Banners take no taps.
// Every object's name starts with "TestAd", so that these kept objects never shadow the game's names.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/MainThreadQueue.h"

namespace eng {

class Engine;
class GameObject;
class Input;
class Text;
class RawImage;

// What one load request of a unit does.
struct AdOutcome {
  enum class Kind { Fill, Fail, ShowFails };
  Kind kind = Kind::Fill;
  std::string message;  // of the load error, or of the failure to show
  double latency = -1;  // seconds of real time until the load completes; < 0 uses the default
  int errorCode = 3;    // of a failed load: 2 network error, 3 no fill

  static AdOutcome fill(double latency = -1) { return {Kind::Fill, "", latency}; }
  static AdOutcome fail(std::string message = "No fill.", double latency = -1) {
    return {Kind::Fail, std::move(message), latency};
  }
  // Loads, but presenting it fails.
  static AdOutcome showFails(std::string message = "The ad could not be presented.", double latency = -1) {
    return {Kind::ShowFails, std::move(message), latency};
  }
};

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };
const char* adFormatName(AdFormat f);

enum class FillMode {
  Fill,   // every load fills
  Fail,   // every load fails with "No fill."
  Flaky,  // about half the loads fail, from a fixed seed, so runs repeat
};

struct AdLoadRecord {
  AdFormat format;
  std::string adUnitId;
  double requestedAt;  // real time
};

// Holds a view object until someone destroys it; then it reads null.
struct AdViewHandle {
  std::shared_ptr<GameObject*> slot;
  GameObject* get() const { return slot ? *slot : nullptr; }
};

class SimulatedAds : public AdSdk, public std::enable_shared_from_this<SimulatedAds> {
 public:
  struct Settings {
    FillMode fill = FillMode::Fill;
    double initializeSeconds = 0.3;
    double loadSeconds = 0.6;
    double showSeconds = 0;           // from show() to the card on screen
    double closeButtonAfter = 1.0;    // interstitial and app-open cards
    double rewardAfter = 5.0;         // countdown of the rewarded cards
    double autoCloseAfter = 0;        // > 0: a card closes by itself this long after it appeared
    std::uint32_t seed = 7;           // flaky fills
  };

  SimulatedAds(Engine& engine, Settings settings);
  ~SimulatedAds() override;

  // ---- AdSdk -----------------------------------------------------------------------------------------
  void initialize(InitializationDone done) override;
  void setPauseAppDuringFullScreenAds(bool pause) override { pauseDuringFullScreen_ = pause; }
  std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId) override;
  std::shared_ptr<RewardedAd> createRewarded(std::string adUnitId) override;
  void loadRewardedInterstitial(std::string adUnitId, const AdRequest& request,
                                RewardedInterstitialLoaded done) override;
  void loadAppOpen(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                   AppOpenLoaded done) override;
  std::shared_ptr<NativeAdLoader> createNativeAdLoader(std::string adUnitId) override;

  // ---- Scripting -------------------------------------------------------------------------------------
  Settings& settings() { return settings_; }
  // The next loads of this unit take these outcomes in turn; then the fill mode decides again.
  void script(const std::string& adUnitId, std::vector<AdOutcome> outcomes);

  // Any thread: hands a callback to the main thread, the way a native SDK's callbacks come in.
  void post(std::function<void()> fn) { queue_.post(std::move(fn)); }

  // ---- Driven by the engine (installed by makeSimulatedAds) --------------------------------------------
  // The ad pump: completes what is due, delivers the queued callbacks, keeps the cards up to date.
  void pump();
  // Input interceptor: true while a full-screen card is shown (it handles its close button itself).
  bool capture(const Input& in);

  // ---- What happened and what is on screen (tests, reports) ------------------------------------------
  int initializeCalls() const { return initializeCalls_; }
  bool pausesAppDuringFullScreenAds() const { return pauseDuringFullScreen_; }
  const std::vector<AdLoadRecord>& loads() const { return loads_; }
  // Loads of one format, optionally of one unit only.
  int loadCount(AdFormat format, std::string_view adUnitId = {}) const;
  std::size_t pendingCallbacks() const { return queue_.pending(); }
  // Root objects of the banners on screen (loaded, shown, not destroyed).
  std::vector<GameObject*> visibleBanners() const;
  bool fullScreenShowing() const;
  GameObject* fullScreenCard() const;
  bool closeButtonShown() const;
  // Screen pixel of the close button's centre (origin bottom left), while it is shown.
  std::optional<Vec2> closeButtonScreenPosition() const;

 private:
  template <class>
  friend class SimAd;
  template <class>
  friend class SimFullScreenAd;
  friend class SimBanner;
  friend class SimInterstitial;
  friend class SimRewarded;
  friend class SimRewardedInterstitial;
  friend class SimAppOpen;
  friend class SimNativeLoader;

  enum class CardKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
  // What a card tells its ad; each of these posts the ad's event.
  struct CardEvents {
    std::function<void()> shown;                  // opened / presented (and impression, paid)
    std::function<void(const AdError&)> failed;   // could not be presented
    std::function<void()> rewarded;               // countdown ended
    std::function<void()> closed;                 // closed / dismissed
  };
  struct Card {
    CardKind kind;
    std::string adUnitId;
    CardEvents events;
    AdViewHandle root;
    AdViewHandle closeButton;
    Text* countdown = nullptr;
    double shownAt = 0;
    double closeAt = 0;
    double rewardAt = -1;  // < 0: no reward
    bool rewardGiven = false;
  };
  struct Timer {
    double due;
    std::function<void()> fn;
  };

  double now() const;
  void after(double seconds, std::function<void()> fn);
  // Records the request, picks its outcome and calls `done` with it once the load completes.
  void requestLoad(AdFormat format, const std::string& adUnitId, std::function<void(const AdOutcome&)> done);
  AdOutcome decide(const std::string& adUnitId);
  // For the formats whose load callback hands over the ad already loaded.
  template <class Ad, class Done>
  void loadAndHandOver(AdFormat format, std::string adUnitId, Done done);
  void present(CardKind kind, std::string adUnitId, const AdOutcome& outcome, CardEvents events);
  void openCard(CardKind kind, std::string adUnitId, CardEvents events);
  void closeCard();
  void refreshCard();
  AdViewHandle makeBannerView(AdSize size, AdPosition position, bool visible);
  void layout(GameObject& root) const;
  Vec2 toDesign(Vec2 screen) const;
  // Half the picture's size in design units: the screen edges the views keep to.
  Vec2 designHalf() const;
  void note(const std::string& what);

  Engine& engine_;
  Settings settings_;
  MainThreadQueue queue_;
  std::vector<Timer> timers_;
  std::map<std::string, std::deque<AdOutcome>, std::less<>> scripts_;
  std::mt19937 random_;
  std::vector<AdLoadRecord> loads_;
  std::vector<std::weak_ptr<class SimBanner>> banners_;
  std::optional<Card> card_;
  int initializeCalls_ = 0;
  bool pauseDuringFullScreen_ = false;
  bool wasHeld_ = false;
  bool pressOnClose_ = false;
};

// The simulated SDK for one engine, with its ad pump and input interceptor installed. `mode` is the
// `--ads` option: "fill" (the default), "fail" or "flaky"; anything else is logged and taken as "fill".
//   engine.setAds(eng::makeSimulatedAds(engine, options.ads));
std::shared_ptr<SimulatedAds> makeSimulatedAds(Engine& engine, std::string_view mode);

// A native ad panel for the ad manager to fill, for scenes that do not bring their own: an inactive
// panel at the bottom right with an icon, a choices logo, a headline, an advertiser and a call to action.
struct NativeAdPanel {
  GameObject* canvas = nullptr;  // root of it all
  GameObject* panel = nullptr;   // shown once a native ad is filled in
  RawImage* icon = nullptr;
  RawImage* choices = nullptr;
  Text* headline = nullptr;
  Text* advertiser = nullptr;
  Text* callToAction = nullptr;
};
NativeAdPanel createNativeAdPanel(Engine& engine);

}  // namespace eng
