#pragma once
// The game's one gateway to the advertising SDK. It lives on an object of the main menu that survives
// every scene load and is reached through `instance`; a later copy destroys itself at once. It starts
// the SDK once consent allows it, retries every 5 s of real time while the device is offline, keeps one
// ad of each format loaded and offers the screens a few calls (banner, interstitial, rewarded, rating).
//
// SDK events reach it on the main thread (the SDK's contract). The native ad event still only stores
// the ad and a flag: the panel is filled by the per-frame step.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/Lifeline.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ads/AdSdk.h"

namespace eng {
class RawImage;
class Text;
}  // namespace eng

enum class BannerStatus { Show = 0, Hide = 1 };

class MobAdsNetwork : public eng::Component {
  ENG_COMPONENT(MobAdsNetwork)
 public:
  using Clock = std::chrono::system_clock;

  static MobAdsNetwork* instance;

  // ---- Configuration (scene fields) -----------------------------------------------------------------
  // The defaults are the advertising network's public test units; a release build sets its own.
  std::string BannerID = "ca-app-pub-3940256099942544/6300978111";
  std::vector<std::string> InterstitialIds;
  std::string RewardedVideoId = "ca-app-pub-3940256099942544/5224354917";
  std::string RewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";
  std::string AppOpenId = "ca-app-pub-3940256099942544/3419835294";
  std::string NativeId = "ca-app-pub-3940256099942544/2247696110";
  std::string PackageName;
  bool bannerUsed = true;
  bool customBannerUsed = true;
  bool intersitialUsed = true;
  bool rewardedAdUsed = true;
  bool rewardedInterstitialUsed = true;
  bool appOpenAdUsed = true;
  bool nativeAdUsed = true;
  // The native ad's views. This manager outlives every scene, the views need not: handles.
  eng::Ref<eng::GameObject> nativeAdCanvas;
  eng::Ref<eng::GameObject> adNativePanel;
  eng::Ref<eng::RawImage> adIcon;
  eng::Ref<eng::RawImage> adChoices;
  eng::Ref<eng::Text> adHeadline;
  eng::Ref<eng::Text> adCallToAction;
  eng::Ref<eng::Text> adAdvertiser;

  // ---- State ------------------------------------------------------------------------------------------
  bool initialized = false;
  bool initializedCalled = false;  // a delayed initialisation retry is pending
  BannerStatus statusOfBanner = BannerStatus::Show;
  BannerStatus statusOfCustomBanner = BannerStatus::Show;
  int interstitialCounter = 0;
  std::shared_ptr<eng::BannerView> bannerView;
  std::shared_ptr<eng::BannerView> customBannerView;
  std::shared_ptr<eng::InterstitialAd> interstitial;
  std::shared_ptr<eng::RewardedAd> rewardedAd;
  std::shared_ptr<eng::RewardedInterstitialAd> rewardedInterstitialAd;
  std::shared_ptr<eng::AppOpenAd> OpenAppAd;
  std::shared_ptr<eng::NativeAd> nativeAd;
  std::shared_ptr<eng::NativeAdLoader> nativeAdLoader;
  bool nativeAdLoaded = false;
  Clock::time_point loadTime{};
  bool isShowingAd = false;
  std::function<void()> successAction;
  std::function<void()> failAction;
  // UTC now; tests set their own clock to age the app-open ad.
  std::function<Clock::time_point()> utcNow = [] { return Clock::now(); };

  // ---- Lifecycle --------------------------------------------------------------------------------------
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // ---- Calls for the screens --------------------------------------------------------------------------
  void InitializeAds();
  void ShowBanner();
  void HideBanner();
  void ShowCustomBanner();
  void HideCustomBanner();
  void ShowInterstitial();
  // An interstitial this manager showed is on its way or on screen: from the show until it has
  // closed or failed to show (or has not opened within kOpenWithin seconds). The scenes take no
  // touch meanwhile, so an ad never opens over a task.
  bool interstitialUp() const { return interstitialAskedAt_ >= 0; }
  static constexpr double kOpenWithin = 10;
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void ShowRewardedAd();
  void ShowRewardedInterstitialAd();
  bool IsAdAvailable() const;
  void ShowAppOpenAd();
  void ShowNativeAd();
  void HideNativeAd();
  void RateUs();

  // ---- Loading, also reachable by name ----------------------------------------------------------------
  void RequestBanner();
  void RequestCustomBanner();
  void LoadInterstitial(int id);
  void LoadNextInterstitial();
  void CreateAndLoadRewardedAd();
  void CreateAndLoadRewardedInterstitial();
  void LoadAppOpenAd();
  void RequestNativeAd();

 private:
  eng::AdSdk* sdk() const;
  bool reachable() const;
  eng::Sequence retryInitialization();
  void onInitializationComplete();
  void attachBannerHandlers(eng::BannerView& view, BannerStatus& status, void (MobAdsNetwork::*show)(),
                            void (MobAdsNetwork::*hide)());
  void fillNativePanel();
  // A full-screen ad has opened: a press in progress ends as a release (a held tool goes back).
  void fullScreenOpened();
  void interstitialDone();
  void releaseAds();

  Lifeline life_;
  mutable bool warnedNoSdk_ = false;
  bool warnedNoInterstitial_ = false;
  double interstitialAskedAt_ = -1;  // real time of the show while up, else < 0
  bool interstitialOpened_ = false;
};
