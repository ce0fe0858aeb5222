// The small ad components: the consent panel, the test panel, the app-open keeper with its demo, and
// the stand-alone rewarded video.
#include "AdsTestKit.h"
#include "ads/AdsCallingScript.h"
#include "ads/AppOpenAdManager.h"
#include "ads/ConcentAndPolicy.h"
#include "ads/OpenAppDemoScript.h"
#include "ads/RewardedVideo.h"
#include "platform/Prefs.h"
#include "platform/UI.h"

using namespace eng;
using nlohmann::json;

namespace {

// Scene data for an ad manager with a single interstitial unit. The consent and test panel scenes
// both include it, as their tests reach the manager through MobAdsNetwork::instance.
json managerObject() {
  return {{"name", "AdsManager"},
          {"components", {{{"type", "MobAdsNetwork"}, {"InterstitialIds", {"unit-A"}}}}}};
}

// ---- Consent panel -----------------------------------------------------------------------------------

class ConsentTest : public AdsTest {
 protected:
  // Both panels start inactive, so a panel that shows later was opened by the component. The
  // returned reference belongs to this scene and must not be used after another one is entered.
  ConcentAndPolicy& enterConsentScene() {
    json scene = {{"objects",
                   {managerObject(),
                    {{"name", "ConsentPanel"}, {"active", false}},
                    {{"name", "PrivacyPanel"}, {"active", false}},
                    {{"name", "Consent"},
                     {"components",
                      {{{"type", "ConcentAndPolicy"}, {"consentPanel", "ConsentPanel"}, {"privacyPanel", "PrivacyPanel"}}}}}}}};
    std::string error;
    EXPECT_TRUE(e.enterSceneJson(scene, "consent", 0, &error)) << error;
    return *e.find("Consent")->getComponent<ConcentAndPolicy>();
  }
  // The search includes inactive objects because a hidden panel must still be found to be reported
  // as hidden.
  bool panelShown(const char* name) { return e.findIncludingInactive(name)->activeSelf(); }
};

struct StoredConsent {
  const char* name;
  int stored;  // -1: no answer stored yet
};
// GoogleTest calls this to print a parameter, so a failure shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const StoredConsent& c, std::ostream* os) { *os << c.name; }

class StoredConsentTest : public ConsentTest, public ::testing::WithParamInterface<StoredConsent> {};

TEST_P(StoredConsentTest, AnyStoredAnswerStartsTheAdManagerAndOnlyAMissingOneAsks) {
  // A stored 0 counts as answered: declining is an answer too, so it hides the question and
  // initializes the ads just as accepting does.
  const bool answered = GetParam().stored >= 0;
  if (answered) e.prefs().setInt("ConsentSet", GetParam().stored);
  enterConsentScene();
  frames(1);
  EXPECT_EQ(panelShown("ConsentPanel"), !answered);
  EXPECT_EQ(sim->initializeCalls(), answered ? 1 : 0);
}

// The last argument turns each case's name into the test's suffix, so a single case can be picked
// by name in a filter.
INSTANTIATE_TEST_SUITE_P(Consent, StoredConsentTest,
                         ::testing::Values(StoredConsent{"Accepted", 1}, StoredConsent{"Declined", 0},
                                           StoredConsent{"Missing", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// `button` is the method name sent to the component as a message, and `stored` the value that must
// then be in the preferences.
struct Answer {
  const char* name;
  const char* button;
  int stored;
};
void PrintTo(const Answer& c, std::ostream* os) { *os << c.name; }

class ConsentAnswerTest : public ConsentTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ConsentAnswerTest, EitherAnswerIsStoredHidesThePanelAndStartsTheAds) {
  ConcentAndPolicy& consent = enterConsentScene();
  frames(1);
  ASSERT_TRUE(panelShown("ConsentPanel"));
  consent.gameObject().sendMessage(GetParam().button);
  // The default of -1 keeps a missing answer apart from a stored 0, which a default of 0 would
  // hide in the Decline case.
  EXPECT_EQ(e.prefs().getInt("ConsentSet", -1), GetParam().stored);
  EXPECT_FALSE(panelShown("ConsentPanel"));
  // Initialization and the interstitial load that follows finish over simulated time, not within
  // the button call.
  seconds(1);
  EXPECT_TRUE(MobAdsNetwork::instance->initialized);
  EXPECT_EQ(sim->loadCount(AdFormat::Interstitial), 1) << "ads are served either way";
}

INSTANTIATE_TEST_SUITE_P(Consent, ConsentAnswerTest,
                         ::testing::Values(Answer{"Accept", "Accept", 1}, Answer{"Decline", "Decline", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, PrivacyPanelOpensAndCloses) {
  ConcentAndPolicy& consent = enterConsentScene();
  consent.ShowPrivacy();
  EXPECT_TRUE(panelShown("PrivacyPanel"));
  consent.PrivacyOkay();
  EXPECT_FALSE(panelShown("PrivacyPanel"));
}

// ---- Test panel --------------------------------------------------------------------------------------

class TestPanelTest : public AdsTest {
 protected:
  // The texts start as "?", so a later "0" or "2" proves that the panel wrote it.
  AdsCallingScript& enterPanelScene() {
    json scene = {{"objects",
                   {managerObject(),
                    {{"name", "SuccessText"}, {"text", {{"text", "?"}}}},
                    {{"name", "FailText"}, {"text", {{"text", "?"}}}},
                    {{"name", "Panel"},
                     {"components",
                      {{{"type", "AdsCallingScript"}, {"successCount", "SuccessText"}, {"failCOunt", "FailText"}}}}}}}};
    std::string error;
    EXPECT_TRUE(e.enterSceneJson(scene, "test panel", 0, &error)) << error;
    return *e.find("Panel")->getComponent<AdsCallingScript>();
  }
  std::string shown(const char* name) { return e.find(name)->getComponent<Text>()->text; }
};

// Follows the counters and their texts apart. Two requests before initialization give fails = 2
// and the text "2"; InitializeAds sets both texts to "0" but leaves fails at 2; one ad watched
// long enough gives success = 1.
TEST_F(TestPanelTest, CountsEveryRewardedResultIncludingRequestsWithNoAdAtAll) {
  AdsCallingScript& panel = enterPanelScene();
  frames(1);
  panel.ShowRewardedAd();  // the ad manager has not even started
  panel.ShowRewardedAd();
  EXPECT_EQ(panel.fails, 2);
  EXPECT_EQ(shown("FailText"), "2");

  panel.InitializeAds();
  EXPECT_EQ(shown("SuccessText"), "0");
  EXPECT_EQ(shown("FailText"), "0");
  seconds(1);
  panel.ShowRewardedAd();
  // Just over five seconds lets the simulated ad grant its reward; the result is counted before
  // the ad is closed.
  seconds(5.1);
  EXPECT_EQ(panel.success, 1);
  EXPECT_EQ(shown("SuccessText"), "1");
  EXPECT_EQ(panel.fails, 2) << "the counter keeps counting; only its text was reset";
}

TEST_F(TestPanelTest, ButtonsReachTheManager) {
  AdsCallingScript& panel = enterPanelScene();
  frames(1);
  panel.InitializeAds();
  seconds(1);
  panel.HideBanner();
  EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Hide);
  panel.ShowBanner();
  EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Show);
  panel.ShowIntersitial();
  // The ad is on screen only after a frame has run, not when the call returns.
  frames(1);
  EXPECT_TRUE(sim->fullScreenShowing());
}

// Passes when the reward and the close, both arriving after the scene change, run through without
// reaching the destroyed panel. The log line shows that the close event really came.
TEST_F(TestPanelTest, AResultArrivingAfterThePanelIsGoneTouchesNothing) {
  AdsCallingScript& panel = enterPanelScene();
  frames(1);
  panel.InitializeAds();
  seconds(1);
  panel.ShowRewardedAd();
  frames(1);
  // From here on `panel` refers to a component that no longer exists and must not be used.
  e.enterSceneJson(json{{"objects", json::array()}}, "next scene");  // the panel goes, the card stays
  seconds(5.1);
  tapClose();
  EXPECT_TRUE(logged("RewardedAdClosed event received"));
}

// ---- App-open keeper ---------------------------------------------------------------------------------

class AppOpenKeeperTest : public AdsTest {
 protected:
  // The keeper is one object for the whole process, so what an earlier test left in it is cleared
  // first. Its clock is replaced by start + age, which lets a test age an ad by hours without
  // waiting.
  AppOpenKeeperTest() {
    keeper.ad = nullptr;
    keeper.isShowingAd = false;
    keeper.utcNow = [this] { return start + std::chrono::duration_cast<AppOpenAdManager::Clock::duration>(age); };
  }
  // The replacement clock captures this fixture; left in place, the keeper would call into a
  // destroyed object after the test.
  ~AppOpenKeeperTest() override { keeper.utcNow = [] { return AppOpenAdManager::Clock::now(); }; }

  AppOpenAdManager& keeper = AppOpenAdManager::Instance();
  AppOpenAdManager::Clock::time_point start = AppOpenAdManager::Clock::time_point{} + std::chrono::hours(1000);
  // Seconds the fake clock stands past `start`. An ad loaded while this is 0 is later exactly as
  // old as the value a test sets.
  std::chrono::duration<double> age{0};
};

// Tries both sides of the four-hour limit on one ad: at 4 h it is refused, at 239 min, one minute
// less, it is shown. The age may go back because the clock is only a sum.
TEST_F(AppOpenKeeperTest, TheDemoLoadsAtStartAndShowsAYoungAdButNotAnOldOne) {
  json scene = {{"objects", {{{"name", "Demo"}, {"components", {{{"type", "OpenAppDemoScript"}}}}}}}};
  e.enterSceneJson(scene, "demo");
  frames(1);
  EXPECT_EQ(sim->loadCount(AdFormat::AppOpen, AppOpenAdManager::AD_UNIT_ID), 1);
  seconds(1);
  // An assertion that ends the test, since the age checks below mean nothing without a loaded ad.
  ASSERT_NE(keeper.ad, nullptr);
  OpenAppDemoScript& demo = *e.find("Demo")->getComponent<OpenAppDemoScript>();

  age = std::chrono::hours(4);
  demo.ShowOpenAppAd();
  frames(1);
  EXPECT_FALSE(sim->fullScreenShowing()) << "four hours old is too old";

  age = std::chrono::minutes(239);
  demo.ShowOpenAppAd();
  frames(1);
  ASSERT_TRUE(sim->fullScreenShowing());
  EXPECT_TRUE(keeper.isShowingAd);
  EXPECT_TRUE(logged("Displayed app open ad"));
  EXPECT_TRUE(logged("Recorded ad impression"));
  EXPECT_TRUE(logged("Received paid event. (currency: USD, value: 1000"));
  seconds(1);
  tapClose();
  EXPECT_TRUE(logged("Closed app open ad"));
  EXPECT_EQ(keeper.ad, nullptr);
  EXPECT_FALSE(keeper.isShowingAd);
  // One load at the start and one after the close; the refused show in between has not caused a
  // load.
  EXPECT_EQ(sim->loadCount(AdFormat::AppOpen), 2) << "loads again";
}

TEST_F(AppOpenKeeperTest, FailuresAreLoggedWithTheirReason) {
  // Outcomes are used up in order, one per load: the first load fails, the second loads but cannot
  // be shown, and the third serves the load that the keeper makes by itself after the failed show.
  sim->script(AppOpenAdManager::AD_UNIT_ID,
              {AdOutcome::fail("No fill."), AdOutcome::showFails("Bad timing."), AdOutcome::fill()});
  keeper.LoadAd(e);
  seconds(1);
  EXPECT_TRUE(logged("Failed to load the ad. (reason: No fill.)"));
  keeper.LoadAd(e);
  seconds(1);
  keeper.ShowAdIfAvailable(e);
  frames(1);
  EXPECT_TRUE(logged("Failed to present the ad (reason: Bad timing.)"));
  EXPECT_EQ(keeper.ad, nullptr);
  // Two loads asked for here plus the keeper's own.
  EXPECT_EQ(sim->loadCount(AdFormat::AppOpen), 3);
}

// ---- Stand-alone rewarded video ----------------------------------------------------------------------

class RewardedVideoTest : public AdsTest {
 protected:
  // The component keeps its flag and its ad in static fields, which outlast a scene and a test.
  // They are cleared on both sides, so no test here depends on the order of running; the
  // destructor's reset also drops the ad before the AdsTest base is torn down.
  RewardedVideoTest() { reset(); }
  ~RewardedVideoTest() override { reset(); }
  static void reset() {
    RewardedVideo::FirstTimeFlag = false;
    RewardedVideo::rewardedAd = nullptr;
  }
  // `activeScene` is passed as JSON because the cases give it either as a name or as a number;
  // `index` is the scene index handed to the engine.
  RewardedVideo& enterScene(json activeScene, int index = 0) {
    json scene = {{"objects",
                   {{{"name", "Rewarded"},
                     {"components", {{{"type", "RewardedVideo"}, {"activeScene", activeScene}}}}}}}};
    std::string error;
    EXPECT_TRUE(e.enterSceneJson(scene, "rewarded", index, &error)) << error;
    return *e.find("Rewarded")->getComponent<RewardedVideo>();
  }
  // Waits until the reward is due before closing; a close before that would be a different case.
  void watchToTheEnd(RewardedVideo& rv) {
    rv.ShowRewardedAd();
    seconds(5.1);
    tapClose();
  }
};

// One kind of scene and the log line its reward must leave.
struct SceneKind {
  const char* name;
  json activeScene;
  const char* line;  // "" logs nothing
};
void PrintTo(const SceneKind& c, std::ostream* os) { *os << c.name; }

class RewardedVideoSceneTest : public RewardedVideoTest, public ::testing::WithParamInterface<SceneKind> {};

TEST_P(RewardedVideoSceneTest, TheRewardIsLoggedByTheKindOfScene) {
  RewardedVideo& rv = enterScene(GetParam().activeScene);
  frames(1);
  // The load begins one second after the scene starts, so 1.8 s leaves 0.8 s for the ad to arrive.
  seconds(1.8);
  ASSERT_TRUE(logged("RewardedAdLoaded event received"));
  // Remembers where the log stood, so that the count below covers just the lines written from the
  // show onwards.
  const auto before = e.log().lines().size();
  watchToTheEnd(rv);
  int onSuccess = 0;
  // rfind with position 0 tests for a prefix, and each match adds 1. Counting all onSuccess lines,
  // not just the expected one, also catches a reward logged twice or for the wrong kind of scene.
  for (std::size_t i = before; i < e.log().lines().size(); ++i)
    onSuccess += e.log().lines()[i].text.rfind("onSuccess: ", 0) == 0;
  EXPECT_EQ(onSuccess, *GetParam().line ? 1 : 0);
  if (*GetParam().line) {
    EXPECT_TRUE(logged(GetParam().line));
  }
  EXPECT_TRUE(logged("RewardedAdClosed event received"));
}

INSTANTIATE_TEST_SUITE_P(RewardedVideo, RewardedVideoSceneTest,
                         ::testing::Values(SceneKind{"MainMenu", "MainMenu", "onSuccess: MM"},
                                           SceneKind{"Selection", 1, "onSuccess: SS"},
                                           SceneKind{"Level", "Level", "onSuccess: LS"},
                                           SceneKind{"Gameplay", 3, "onSuccess: GP"},
                                           SceneKind{"Other", 7, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the static state across two scenes. The load count is 0 after 0.9 s and 1 after 1.1 s,
// and stays at 1 through the second scene, the show and the wait after it.
TEST_F(RewardedVideoTest, OnlyTheFirstOfTheProcessLoadsAndNothingIsReloaded) {
  RewardedVideo& first = enterScene("MainMenu");
  first.ShowRewardedAd();
  EXPECT_TRUE(logged("Rewarded ad is not ready yet"));
  frames(1);
  seconds(0.9);
  EXPECT_EQ(sim->loadCount(AdFormat::Rewarded), 0) << "loaded one second after the scene starts";
  seconds(0.2);
  EXPECT_EQ(sim->loadCount(AdFormat::Rewarded, "ca-app-pub-3940256099942544/5224354917"), 1);
  seconds(1);

  // Entered as Gameplay, so a reward handled by this component would log GP; the MM expected below
  // shows that the first one's handlers ran.
  RewardedVideo& second = enterScene("Gameplay", 3);
  seconds(2);
  EXPECT_EQ(sim->loadCount(AdFormat::Rewarded), 1) << "a later one loads no other ad";
  watchToTheEnd(second);
  EXPECT_TRUE(logged("onSuccess: MM")) << "the handlers are those of the component that loaded the ad";
  seconds(2);
  EXPECT_EQ(sim->loadCount(AdFormat::Rewarded), 1) << "nothing is loaded after a show";
  // The first show in this test logged the same message; without clearing, the last check would
  // pass on that old line.
  e.log().clear();
  second.ShowRewardedAd();
  EXPECT_TRUE(logged("Rewarded ad is not ready yet"));
}

}  // namespace
