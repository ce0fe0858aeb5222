#pragma once
// The test panel: one button per ad call, and counters of the rewarded results.
#include "ads/Lifeline.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

class AdsCallingScript : public eng::Component {
  ENG_COMPONENT(AdsCallingScript)
 public:
  int success = 0;
  int fails = 0;
  eng::Ref<eng::Text> successCount;
  eng::Ref<eng::Text> failCOunt;

  void onDestroy() override { life_.cut(); }

  void InitializeAds();
  void ShowIntersitial();
  void ShowBanner();
  void HideBanner();
  void ShowRewardedAd();

 private:
  // The manager keeps the rewarded callbacks after this panel's scene is gone.
  Lifeline life_;
};
