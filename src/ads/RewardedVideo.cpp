/*
 * Holds one rewarded ad in static members, so it belongs to the process and not to the component
 * that loaded it. start() picks the unit id and queues the load by name; CreateAndLoadRewardedAd
 * then creates the ad, attaches handlers that only write log lines, and requests it.
 * ShowRewardedAd works from any instance, but shows the ad only once it reports itself loaded.
 */
#include "ads/RewardedVideo.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"

std::string RewardedVideo::AndroidRewardedVideoID = "ca-app-pub-3940256099942544/5224354917";
std::string RewardedVideo::AppleRewardedVideoID;
std::string RewardedVideo::RewardedInterstitialFinal;
std::string RewardedVideo::adUnitId;
std::shared_ptr<eng::RewardedAd> RewardedVideo::rewardedAd;
bool RewardedVideo::FirstTimeFlag = false;

namespace eng {
// A scene names the scene kind by name ("Level") or by number (2).
template <>
struct FieldTraits<ActiveScene> {
  static void read(ActiveScene& out, const nlohmann::json& j, FieldReader&) {
    static const char* const names[] = {"MainMenu", "Selection", "Level", "Gameplay"};
    if (j.is_number_integer()) {
      out = static_cast<ActiveScene>(j.get<int>());
      return;
    }
    // The position in `names` is the enum value, so the table must keep the order of ActiveScene:
    // "Level" matches at i = 2. JSON that is not a string matches nothing and ends in the error.
    for (int i = 0; i < 4; ++i)
      if (j == names[i]) {
        out = static_cast<ActiveScene>(i);
        return;
      }
    fieldError("expected \"MainMenu\", \"Selection\", \"Level\", \"Gameplay\" or a number");
  }
};
}  // namespace eng

ENG_REFLECT(RewardedVideo) {
  r.field("activeScene", &RewardedVideo::activeScene);
  r.method("CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd);
  r.method("ShowRewardedAd", &RewardedVideo::ShowRewardedAd);
}

void RewardedVideo::start() {
  if (FirstTimeFlag) return;
  // Set before the delayed load runs, so a second instance starting within that second does not
  // queue another.
  FirstTimeFlag = true;
  RewardedInterstitialFinal = AndroidRewardedVideoID;
  invoke("CreateAndLoadRewardedAd", 1.f);
}

void RewardedVideo::CreateAndLoadRewardedAd() {
  adUnitId = RewardedInterstitialFinal;
  eng::AdSdk* sdk = engine().ads();
  if (!sdk) return;
  rewardedAd = sdk->createRewarded(adUnitId);
  eng::Log* log = &engine().log();
  // The ad outlives this component's scene; its handlers keep what they need by value, never `this`.
  const ActiveScene scene = activeScene;
  rewardedAd->onLoaded = [log] { log->info("RewardedAdLoaded event received"); };
  rewardedAd->onOpening = [log] { log->info("RewardedAdOpening event received"); };
  rewardedAd->onFailedToShow = [log](const eng::AdError& e) {
    log->info("RewardedAdFailedToShow event received with message: " + e.message);
  };
  // `scene` belongs to the instance that loaded the ad: loaded in MainMenu and shown from Level,
  // it logs "onSuccess: MM".
  rewardedAd->onRewardEarned = [log, scene](const eng::AdReward&) {
    switch (scene) {
      case ActiveScene::MainMenu: log->info("onSuccess: MM"); break;
      case ActiveScene::Selection: log->info("onSuccess: SS"); break;
      case ActiveScene::Level: log->info("onSuccess: LS"); break;
      case ActiveScene::Gameplay: log->info("onSuccess: GP"); break;
    }
  };
  rewardedAd->onClosed = [log] { log->info("RewardedAdClosed event received"); };
  // Requested last, so the handlers are in place before an event can arrive.
  rewardedAd->loadAd(eng::AdRequest{{"game"}});
}

void RewardedVideo::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
  else engine().log().info("Rewarded ad is not ready yet");
}
