#pragma once
// A stand-alone rewarded-video loader for scene buttons. Only the first one of the process loads an ad
// (one second after its scene starts); every later one shows that same ad. Nothing is reloaded after a
// show or a failure.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/ads/AdSdk.h"

enum class ActiveScene { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };

class RewardedVideo : public eng::Component {
  ENG_COMPONENT(RewardedVideo)
 public:
  // The Android unit (the advertising network's public test unit) and the Apple one.
  static std::string AndroidRewardedVideoID;
  static std::string AppleRewardedVideoID;
  static std::string RewardedInterstitialFinal;  // the unit actually used
  static std::string adUnitId;
  static std::shared_ptr<eng::RewardedAd> rewardedAd;
  static bool FirstTimeFlag;

  ActiveScene activeScene = ActiveScene::MainMenu;

  void start() override;
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd();
};
