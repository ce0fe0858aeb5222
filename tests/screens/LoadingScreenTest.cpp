// The loading screen: the bar's timeline (interstitial request on the 91st frame, the target loaded
// on the 182nd and only then), the captions with and without network and with the ads suppressed,
// and the banner it hides.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AppConstants.h"
#include "core/SceneList.h"
#include "platform/Services.h"
#include "platform/UI.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreensFixture.h"
#include "support/FrameRates.h"

using namespace screenstest;

namespace {

// Steps the loading screen frame by frame and checks what it shows, requests and enters. Most
// tests set the static LoadingScreen::loadlevelindex before starting the loading scene, as that is
// where it finds its target; the last ones go through handOff instead. Ad requests are read from
// the engine's log and scene changes from its list of entered scenes, where counting also shows
// that something happened only once. Downloads are played by replacing the engine's sceneFiles
// callback with one that records the asks or answers with a chosen state.
int timesEntered(const eng::Engine& e, int scene) {
  const auto& s = e.scenesEntered();
  return static_cast<int>(std::count(s.begin(), s.end(), scene));
}

struct LoadingScreenTest : ::testing::Test {
  // Declared before e, which refers to the engine inside it: members are initialised in this
  // order.
  Launch run;
  eng::Engine& e = run.e();

  // Enters the loading screen with the hand-off pointing at `target`.
  void enter(int target) {
    LoadingScreen::loadlevelindex = target;
    ASSERT_TRUE(run.game.start(scenes::kLoading));
  }
  // Valid only while the loading scene is up, since the bar belongs to it.
  float barValue() { return run.find("bar")->getComponent<eng::Slider>()->value(); }
};

TEST_F(LoadingScreenTest, AsksForTheAdOnThe91stFrameAndLoadsTheTargetOnceOnThe182nd) {
  enter(scenes::kSelection);
  run.frames(90);
  EXPECT_FALSE(e.log().contains("show interstitial ads"));
  run.frames(1);
  EXPECT_EQ(e.log().count("show interstitial ads"), 1);
  // The request falls at the middle of the bar: 91 of 182 steps is exactly 0.5.
  EXPECT_GE(barValue(), 0.5f);

  run.frames(90);  // frame 181: the bar is not full yet
  EXPECT_EQ(run.scene(), scenes::kLoading);
  // 90 + 1 + 90 frames make 181 steps, and 181/182 is about 0.995, just short of full.
  EXPECT_LT(barValue(), 1.f);
  run.frames(1);
  EXPECT_EQ(run.scene(), scenes::kSelection);

  // Plays on well past the change, so that a second load or a second ad request would show in the
  // counts.
  run.seconds(5);
  EXPECT_EQ(timesEntered(e, scenes::kSelection), 1);
  EXPECT_EQ(e.log().count("show interstitial ads"), 1);
}

TEST_F(LoadingScreenTest, LoadsOnScheduleWhateverTheTimeScaleAndResetsIt) {
  enter(scenes::kSelection);
  // If the bar followed scaled time, 182 steps would take 728 frames at this scale, and the change
  // on frame 182 would not come.
  e.time().timeScale = 0.25f;
  run.frames(181);
  EXPECT_EQ(run.scene(), scenes::kLoading);
  run.frames(1);
  EXPECT_EQ(run.scene(), scenes::kSelection);
  EXPECT_EQ(e.time().timeScale, 1.f);
}

class LoadingScreenRate : public LoadingScreenTest, public ::testing::WithParamInterface<test::FrameRate> {};

// The bar grew by a step a frame: 6 s at 30 frames a second, 1.3 s at 144. It takes its 182 steps
// of 1/60 s at any rate, the ad coming at the 91st.
TEST_P(LoadingScreenRate, TheInterludeLastsAsLongAtAnyRate) {
  enter(scenes::kSelection);
  run.game.setFps(GetParam().fps);
  const double frame = 1.0 / GetParam().fps, start = e.time().time;
  double adAt = -1;
  // The 5 second limit ends the loop if the target is never loaded; the scene check below then
  // fails.
  while (run.scene() == scenes::kLoading && e.time().time - start < 5) {
    run.frames(1);
    // Keeps the first moment only. If no request comes, adAt stays -1 and fails the lower bound.
    if (adAt < 0 && e.log().contains("show interstitial ads")) adAt = e.time().time - start;
  }
  const double loadedAt = e.time().time - start;
  EXPECT_EQ(run.scene(), scenes::kSelection);
  // The event must come on the first frame at or after its due time, so less than one frame late.
  // At 30 frames a second 91/60 s is 1.517 s, and the first frame past it ends at 1.533 s. The
  // 1e-6 absorbs rounding in the summed time.
  EXPECT_GE(adAt, 91.0 / 60 - 1e-6);
  EXPECT_LT(adAt, 91.0 / 60 + frame);
  EXPECT_GE(loadedAt, 182.0 / 60 - 1e-6);
  EXPECT_LT(loadedAt, 182.0 / 60 + frame);
}

INSTANTIATE_TEST_SUITE_P(Rates, LoadingScreenRate, ::testing::ValuesIn(test::kFrameRates), test::rateName);

// In the browser a scene's files come while the loading screen runs: the bar waits full for them, and
// a failed download says so and is tried again (the page retries on the next ask) until they are in.
TEST_F(LoadingScreenTest, WaitsWithAFullBarForTheTargetsFilesAndSaysWhenADownloadFailed) {
  using State = eng::Engine::FilesState;
  State state = State::Fetching;
  std::vector<int> asked;
  e.sceneFiles = [&](int index) {
    // Both variables are captured by reference, so the test changes the answer between frames by
    // assigning state, and can count the asks.
    asked.push_back(index);
    return state;
  };
  enter(scenes::kSelection);
  run.frames(1);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), scenes::kSelection) << "the files are asked for from the screen's start";
  auto caption = [&] { return run.any("loadingtext")->getComponent<eng::Text>()->text; };
  const std::string before = caption();

  // With the frame above this makes 181, the last one before the bar is full.
  run.frames(180);
  EXPECT_EQ(caption(), before) << "the usual caption while the bar fills";
  run.seconds(3);
  EXPECT_EQ(run.scene(), scenes::kLoading);
  EXPECT_EQ(barValue(), 1.f);
  EXPECT_EQ(caption(), "Downloading...");
  EXPECT_TRUE(run.active("loadingtext"));
  EXPECT_FALSE(run.active("adsloadingtext"));

  state = State::Failed;
  run.seconds(2);
  EXPECT_EQ(caption(), "No connection. Trying again...");
  // Two seconds of frames all see Failed, yet the line is logged once: it marks the change to
  // failure, not each frame of it.
  EXPECT_EQ(e.log().count("could not download the files of scene 1; trying again"), 1) << "said once per failure";
  EXPECT_EQ(run.scene(), scenes::kLoading) << "never a scene without its files";

  const std::size_t asks = asked.size();
  state = State::Fetching;  // the retry
  run.frames(1);
  EXPECT_GT(asked.size(), asks) << "asked again: a failure is retried";
  EXPECT_EQ(caption(), "Downloading...");
  state = State::Ready;
  // One frame is enough, because the bar is already full and only the files were missing.
  run.frames(1);
  EXPECT_EQ(run.scene(), scenes::kSelection);
  EXPECT_EQ(timesEntered(e, scenes::kSelection), 1);
}

TEST(NextScreenFilesTest, TheMenuAndTheSelectionAskForTheNextScreensFilesAsTheyStart) {
  const struct {
    const char* name;
    int scene, next;
  } cases[] = {{"menu", scenes::kMainMenu, scenes::kSelection}, {"selection", scenes::kSelection, scenes::kLoading}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Launch run;
    std::vector<int> asked;
    run.e().sceneFiles = [&](int index) {
      asked.push_back(index);
      // Never Ready: the test needs only the asking, not the arrival.
      return eng::Engine::FilesState::Fetching;
    };
    ASSERT_TRUE(run.game.start(c.scene));
    run.frames(1);
    // Searches the whole list, so asks for other scenes, in whatever order, do no harm.
    EXPECT_NE(std::find(asked.begin(), asked.end(), c.next), asked.end());
  }
}

TEST_F(LoadingScreenTest, WhileADownloadFailsTheBackKeyLeadsOutToAScreenThatIsThere) {
  const struct {
    const char* name;
    // The way out depends on what is missing: a level's failure leads to the selection, but when
    // the selection itself fails the menu is the place to go.
    int target, out;
  } cases[] = {{"a level", scenes::kChips, scenes::kSelection}, {"the selection", scenes::kSelection, scenes::kMainMenu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Launch launch;
    eng::Engine& engine = launch.e();
    engine.sceneFiles = [&](int index) {
      // Only the target fails, so the screen that back leads to has its files.
      return index == c.target ? eng::Engine::FilesState::Failed : eng::Engine::FilesState::Ready;
    };
    LoadingScreen::loadlevelindex = c.target;
    ASSERT_TRUE(launch.game.start(scenes::kLoading));
    launch.frames(2);
    launch.back();
    launch.frames(2);
    EXPECT_EQ(launch.scene(), c.out);
  }
}

struct CaptionCase {
  const char* name;
  bool stopAds;
  bool online;
  // True when "loadingtext" is shown, false when "adsloadingtext" is; the test expects exactly one
  // of them.
  bool plainCaption;
  bool adRequested;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class LoadingCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(LoadingCaptionTest, CaptionAdRequestAndNetworkWarning) {
  const CaptionCase& c = GetParam();
  test::TestGameConfig cfg;
  // Set before Launch is built, which takes the configuration in its constructor.
  cfg.offline = !c.online;
  Launch run(cfg);
  LoadingScreen::stop_ads_at_play = c.stopAds;
  LoadingScreen::loadlevelindex = scenes::kSelection;
  ASSERT_TRUE(run.game.start(scenes::kLoading));
  run.frames(1);

  EXPECT_EQ(run.active("loadingtext"), c.plainCaption);
  EXPECT_EQ(run.active("adsloadingtext"), !c.plainCaption);
  EXPECT_EQ(LoadingScreen::check_which_is_loading, c.online);
  EXPECT_EQ(run.e().log().contains("No internet connection"), !c.online);

  // With the first frame this makes 182, the full bar.
  run.frames(181);
  EXPECT_EQ(run.scene(), scenes::kSelection);
  EXPECT_EQ(run.e().log().contains("show interstitial ads"), c.adRequested);
  // Expected in every case, so stopping the ads holds for one pass and the flag must be set again
  // for another.
  EXPECT_FALSE(LoadingScreen::stop_ads_at_play);
}

// The plain caption comes when the ads are stopped or the network is missing, but the request
// depends on the ads flag alone: "Offline" still asks for one.
INSTANTIATE_TEST_SUITE_P(Passes, LoadingCaptionTest,
                         ::testing::Values(CaptionCase{"Online", false, true, false, true},
                                           CaptionCase{"Offline", false, false, true, true},
                                           CaptionCase{"AdsStopped", true, true, true, false},
                                           CaptionCase{"AdsStoppedOffline", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScreenTest, ThroughTheLoadingScreenToTheSelectionTwoInterstitialsCome) {
  e.prefs().setInt(AppConstants::PRIVACY, 2);
  e.prefs().setInt(AppConstants::CONSENT_SET, 1);
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(2);  // the ad manager has started and loaded an interstitial
  LoadingScreen::handOff(e, scenes::kSelection);
  run.frames(2);  // the scene comes at the end of the first frame and starts in the second
  ASSERT_EQ(run.scene(), scenes::kLoading);
  EXPECT_TRUE(run.ads->visibleBanners().empty());
  // Enough frames to pass the 91st, where the interstitial is requested.
  run.frames(94);
  ASSERT_TRUE(run.ads->fullScreenShowing()) << "the loading screen's interstitial, at half bar";
  // Closed here so that the full-screen ad seen at the end must be a second one.
  ASSERT_TRUE(run.closeAd());
  ASSERT_TRUE(run.game.untilScene(scenes::kSelection));
  run.seconds(3.2);
  EXPECT_TRUE(e.log().contains("scene loaded"));
  EXPECT_TRUE(run.ads->fullScreenShowing()) << "the selection overlay's interstitial";
}

TEST_F(LoadingScreenTest, HandOffLoadsTheLoadingScreenAndStoresTheTarget) {
  ASSERT_TRUE(run.game.start(scenes::kSelection));
  LoadingScreen::handOff(e, scenes::kTV);
  // The hand-off only asks for the scene; the change comes at the end of the frame, so one has to
  // run before the check.
  run.frames(1);
  EXPECT_EQ(run.scene(), scenes::kLoading);
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kTV);
}

}  // namespace
