// A new player's first road through the game, headless, as the player taps it: the privacy notice,
// the menu, the selection with its closed cards, the laptop, and the loading screen with its ad at
// half bar, up to the cleaning scene. A second launch on the same data folder skips the notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ads/MobAdsNetwork.h"
#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/UI.h"
#include "screens/ScreensFixture.h"

using namespace screenstest;

namespace {

// Whether the cleaning scene has been written yet; until then the road ends with the request for it.
bool cleaningSceneExists(eng::Engine& e) { return std::filesystem::exists(e.sceneFile(scenes::kCleaning)); }

bool requestedCleaning(eng::Engine& e) {
  if (cleaningSceneExists(e)) return e.sceneIndex() == scenes::kCleaning;
  for (const auto& line : e.log().lines())
    if (line.text.find(e.sceneFile(scenes::kCleaning).string()) != std::string::npos) return true;
  return false;
}

TEST(WalkthroughTest, FirstLaunchToTheLaptopThenASecondLaunchWithoutTheNotice) {
  SharedData data;
  {
    Launch run(data.config());
    eng::Engine& e = run.e();
    ASSERT_TRUE(run.game.start(scenes::kMainMenu));
    run.seconds(1);
    ASSERT_TRUE(run.active("privacy")) << "the privacy notice greets a new player";
    EXPECT_EQ(run.ads->initializeCalls(), 0);

    ASSERT_TRUE(run.tap("okBtn"));
    run.seconds(1.5);
    EXPECT_EQ(run.ads->visibleBanners().size(), 1u);
    ASSERT_TRUE(run.tap("Play"));
    ASSERT_EQ(run.scene(), scenes::kSelection);

    // Four closed cards, one open; a closed card does nothing.
    ASSERT_TRUE(run.tap("sel4"));
    EXPECT_EQ(run.scene(), scenes::kSelection);

    // The overlay ends with an interstitial; the player closes it.
    run.seconds(3.2);
    ASSERT_TRUE(run.ads->fullScreenShowing());
    ASSERT_TRUE(run.closeAd());

    ASSERT_TRUE(run.tap("sel1"));
    ASSERT_EQ(run.scene(), scenes::kLoading);
    EXPECT_EQ(GameManager::Instance().selectionCheck, 1);
    EXPECT_TRUE(run.ads->visibleBanners().empty());

    // The ad comes at half bar, on the loading screen's 91st frame (the frames after the tap count).
    const auto* bar = run.find("bar")->getComponent<eng::Slider>();
    int frame = static_cast<int>(bar->value() / 0.0055f + 0.5f);
    ASSERT_FALSE(e.log().contains("show interstitial ads"));
    while (!e.log().contains("show interstitial ads") && frame < 200) {
      run.frames(1);
      ++frame;
    }
    EXPECT_EQ(frame, 91);
    EXPECT_GE(bar->value(), 0.5f);
    run.frames(5);
    EXPECT_TRUE(run.ads->fullScreenShowing());

    run.seconds(1.6);
    EXPECT_TRUE(requestedCleaning(e));
  }

  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.frames(1);
  EXPECT_FALSE(run.active("privacy"));
  EXPECT_EQ(run.ads->initializeCalls(), 1);
  EXPECT_NE(MobAdsNetwork::instance, nullptr);
}

}  // namespace
