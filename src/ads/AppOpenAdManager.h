#pragma once
// A stand-alone keeper of one app-open ad, apart from the ad manager: a plain object created on first
// access. It is not tied to a scene, so each call names the engine whose SDK and log it uses.
#include <chrono>
#include <functional>
#include <memory>

#include "platform/ads/AdSdk.h"

namespace eng {
class Engine;
}

class AppOpenAdManager {
 public:
  using Clock = std::chrono::system_clock;

  static AppOpenAdManager& Instance();

  // The advertising network's public test unit for app-open ads.
  static constexpr const char* AD_UNIT_ID = "ca-app-pub-3940256099942544/3419835294";

  std::shared_ptr<eng::AppOpenAd> ad;
  bool isShowingAd = false;
  Clock::time_point loadTime{};
  // UTC now; tests set their own clock to age the ad.
  std::function<Clock::time_point()> utcNow = [] { return Clock::now(); };

  void LoadAd(eng::Engine& engine);
  bool IsAdAvailable() const;
  void ShowAdIfAvailable(eng::Engine& engine);
};
