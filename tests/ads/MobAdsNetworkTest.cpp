// The ad manager over the simulated SDK: start-up, banners, the interstitial rotation, rewarded ads,
// app-open age, native ads, rating, and living through scene changes.
#include <chrono>

#include "AdsTestKit.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Services.h"
#include "platform/UI.h"

using namespace eng;
using nlohmann::json;

namespace {

// Drives a live MobAdsNetwork through the AdsTest fixture and checks it from three sides: its
// public fields, the engine log, and the loads, banners and cards that the simulated SDK recorded.
// A typical test enters a scene through managerWith, which writes all seven format flags so that a
// single format can run alone, then scripts outcomes, calls InitializeAds and advances frames. SDK
// events arrive only while frames run, so a script has to be in place before the load it is meant
// for, and the length of each wait decides which state the next check sees. The log builds up over
// a test, so counts are compared where a repeat would matter.
constexpr const char* kA = "unit-A";
constexpr const char* kB = "unit-B";
constexpr const char* kC = "unit-C";
constexpr const char* kD = "unit-D";

// ---- Start-up ----------------------------------------------------------------------------------------

using StartTest = AdsTest;

// One row ties the value put in the scene's PackageName field to the log line and severity
// expected for it. The name field becomes the test's suffix.
struct PackageCase {
  const char* name;
  const char* package;
  const char* line;
  LogLevel level;
};
// GoogleTest finds this overload through argument-dependent lookup. Without it the struct would be
// printed as raw bytes, pointers included, which tell a reader nothing and can differ between
// runs.
void PrintTo(const PackageCase& c, std::ostream* os) { *os << c.name; }

class PackageNameTest : public AdsTest, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(PackageNameTest, IsReportedOnceWhenTheManagerStarts) {
  enterManagerScene({{"PackageName", GetParam().package}});
  // InitializeAds is not called, so the line has to come from the manager's own start. Running
  // three frames instead of one means that a line written on each frame would push the count above
  // one.
  frames(3);
  ASSERT_EQ(loggedCount(GetParam().line), 1);
  // The count does not say at which severity the line was written, so the matching record is
  // looked up again to compare its level.
  for (const auto& l : e.log().lines())
    if (l.text == GetParam().line) {
      EXPECT_EQ(l.level, GetParam().level);
    }
}

// The lambda turns the row's name into the test's suffix, which GoogleTest requires to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Start, PackageNameTest,
    ::testing::Values(PackageCase{"Given", "com.example.repair", "Package Name IS :com.example.repair", LogLevel::Info},
                      PackageCase{"Empty", "", "Enter a valid package name in inspector view!", LogLevel::Error}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartTest, TheFirstManagerSurvivesSceneLoadsAndALaterCopyDestroysItselfAtOnce) {
  MobAdsNetwork& first = enterManagerScene({{"PackageName", "com.example.repair"}});
  frames(1);
  first.InitializeAds();
  seconds(1);
  // This scene has no manager of its own, so instance can still point at the first one only if
  // that object was kept across the load.
  e.enterSceneJson(json{{"objects", {{{"name", "Other"}}}}}, "another scene", 1);
  EXPECT_EQ(MobAdsNetwork::instance, &first);
  // enterManagerScene returns whatever instance points at after the load, so comparing addresses
  // shows whether the copy took over. The objects are then counted before a frame has run, which
  // means the copy has to be gone by the end of the scene load itself.
  MobAdsNetwork& again = enterManagerScene({{"PackageName", "com.example.repair"}});
  EXPECT_EQ(&again, &first) << "the copy of the reloaded menu must not take over";
  int managers = 0;
  for (GameObject* o : e.allObjects()) managers += o->getComponent<MobAdsNetwork>() != nullptr;
  EXPECT_EQ(managers, 1);
  // Two frames give a surviving copy the chance to start and write the package name a second time.
  frames(2);
  EXPECT_EQ(loggedCount("Package Name IS :com.example.repair"), 1);
  EXPECT_TRUE(first.initialized);
}

TEST_F(StartTest, InstanceClearsWhenItsObjectIsDestroyedAndPendingEventsFindNobody) {
  MobAdsNetwork& m = enterManagerScene();
  m.InitializeAds();
  seconds(0.5);  // initialised, every format under way
  ASSERT_TRUE(m.initialized);
  e.destroy(m.gameObject());
  // Checked with no frame in between: destroying the object has to clear the pointer at once,
  // because other code reaches the manager through it.
  EXPECT_EQ(MobAdsNetwork::instance, nullptr);
  seconds(2);  // the loads complete and their events are delivered to no one
  EXPECT_FALSE(logged("HandleAdLoaded event received"));
  EXPECT_TRUE(sim->visibleBanners().empty());
}

TEST_F(StartTest, DefaultFlagsLoadOneAdOfEachFormatAndClearedFlagsLoadNone) {
  // A unit has to be given here, since with an empty list the manager requests no interstitial and
  // the count below would be 0.
  MobAdsNetwork& m = enterManagerScene({{"InterstitialIds", {kA}}});
  m.InitializeAds();
  // Long enough for initialisation to finish and the requests to go out. The counts below are of
  // requests made, not of loads completed, so the ads need not have arrived yet.
  seconds(0.4);
  EXPECT_EQ(sim->initializeCalls(), 1);
  EXPECT_TRUE(sim->pausesAppDuringFullScreenAds());
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::AppOpen,
                     AdFormat::Native})
    EXPECT_EQ(sim->loadCount(f), 1) << adFormatName(f);
  EXPECT_EQ(sim->loadCount(AdFormat::Banner), 2) << "the banner and the medium rectangle";
  seconds(1);
  EXPECT_TRUE(bannerVisible("TestAd Banner"));
  EXPECT_TRUE(bannerVisible("TestAd Medium Rectangle")) << "the custom banner shows itself by default";
}

TEST_F(StartTest, NoFormatFlagMeansNoRequests) {
  // An empty list writes false into all seven flags. The manager still has to reach initialized,
  // so that state cannot depend on a format being loaded.
  MobAdsNetwork& m = managerWith({});
  m.InitializeAds();
  seconds(2);
  EXPECT_TRUE(m.initialized);
  EXPECT_TRUE(sim->loads().empty());
}

// ---- Offline start -----------------------------------------------------------------------------------

using OfflineTest = AdsTest;

TEST_F(OfflineTest, RepeatedCallsLeaveOneRetryThatFiresEveryFiveRealSeconds) {
  MobAdsNetwork& m = enterManagerScene();
  setOffline(true);
  // The first call finds no network and leaves a retry waiting; the other four must not start
  // their own, or each would later initialise separately. initializedCalled stays true while that
  // retry waits and is false again once it has got through to the SDK.
  for (int i = 0; i < 5; ++i) m.InitializeAds();
  EXPECT_TRUE(m.initializedCalled);
  EXPECT_EQ(e.scheduler().running(m), 1);
  e.time().timeScale = 0;  // a paused game still retries
  // The wait is 4.9 * 60 + 1 = 295 frames, just short of the 300 that make up five seconds, so
  // only the first message is there. The next 0.2 s adds 13 frames, reaches 308 and crosses the
  // limit once.
  seconds(4.9);
  EXPECT_EQ(loggedCount("Ads: no network, initialisation retry in 5 s"), 1);
  seconds(0.2);
  EXPECT_EQ(loggedCount("Ads: no network, initialisation retry in 5 s"), 2) << "retried after 5 s, still offline";
  EXPECT_EQ(e.scheduler().running(m), 1);
  m.InitializeAds();
  EXPECT_EQ(e.scheduler().running(m), 1);
  EXPECT_EQ(sim->initializeCalls(), 0);
  EXPECT_TRUE(sim->loads().empty()) << "no ad request while offline";

  setOffline(false);
  // The waiting retry has at most five seconds left, so 5.1 s covers it wherever it stands. The
  // further second below lets the SDK finish initialising, after which no coroutine may be left
  // running on the manager.
  seconds(5.1);
  EXPECT_EQ(sim->initializeCalls(), 1);
  EXPECT_FALSE(m.initializedCalled);
  seconds(1);
  EXPECT_TRUE(m.initialized);
  EXPECT_EQ(e.scheduler().running(m), 0);
}

TEST_F(OfflineTest, NothingButTheBannerStatusIsRecordedBeforeInitialisation) {
  MobAdsNetwork& m = enterManagerScene({{"InterstitialIds", {kA}}});
  setOffline(true);
  m.InitializeAds();
  // The format flags are at their defaults, which are on, so these calls come to nothing because
  // the SDK is not initialised and not because a format is switched off. HideBanner alone leaves a
  // trace, in statusOfBanner.
  m.HideBanner();
  m.ShowInterstitial();
  m.ShowAppOpenAd();
  m.ShowRewardedInterstitialAd();
  seconds(1);
  EXPECT_EQ(m.statusOfBanner, BannerStatus::Hide);
  EXPECT_TRUE(sim->loads().empty());
  EXPECT_FALSE(sim->fullScreenShowing());
}

// ---- Banner ------------------------------------------------------------------------------------------

using BannerTest = AdsTest;

TEST_F(BannerTest, ShowBeforeInitialisationShowsOnceTheBannerHasLoaded) {
  MobAdsNetwork& m = managerWith({"bannerUsed"});
  m.ShowBanner();
  seconds(1);
  EXPECT_TRUE(sim->loads().empty()) << "not initialised: the status is only recorded";
  m.InitializeAds();
  // This wait ends between the request and its arrival, and the 0.6 s below carries the banner
  // past it. Checking both sides shows that the recorded status is applied when the load
  // completes, not when the request is made.
  seconds(0.4);
  EXPECT_FALSE(bannerVisible("TestAd Banner")) << "requested, not loaded yet";
  seconds(0.6);
  EXPECT_TRUE(logged("HandleAdLoaded event received"));
  EXPECT_TRUE(bannerVisible("TestAd Banner"));
}

// The screens' last word wins, whenever the banner arrives.
struct LateArrival {
  const char* name;
  bool hideBeforeStart;  // else: hide while the banner is loading
};
void PrintTo(const LateArrival& c, std::ostream* os) { *os << c.name; }

class BannerLateArrivalTest : public AdsTest, public ::testing::WithParamInterface<LateArrival> {};

TEST_P(BannerLateArrivalTest, HiddenBeforeArrivalStaysHiddenUntilShown) {
  MobAdsNetwork& m = managerWith({"bannerUsed"});
  // The two cases reach HideBanner in different states. Before the start there is no banner view
  // and only the status can be recorded; after the request the view exists but is still loading.
  // In both, the load event must not make the banner visible.
  if (GetParam().hideBeforeStart) m.HideBanner();
  m.InitializeAds();
  seconds(0.4);
  ASSERT_EQ(sim->loadCount(AdFormat::Banner), 1);
  if (!GetParam().hideBeforeStart) m.HideBanner();
  seconds(1);
  EXPECT_TRUE(logged("HandleAdLoaded event received"));
  EXPECT_FALSE(bannerVisible("TestAd Banner"));
  m.ShowBanner();
  // Visible with no frame in between, so ShowBanner acts on the loaded view directly instead of
  // waiting for an event.
  EXPECT_TRUE(bannerVisible("TestAd Banner"));
  EXPECT_EQ(sim->loadCount(AdFormat::Banner), 1) << "the loaded banner is shown, not requested again";
}

INSTANTIATE_TEST_SUITE_P(Banner, BannerLateArrivalTest,
                         ::testing::Values(LateArrival{"BeforeStart", true}, LateArrival{"WhileLoading", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerTest, FailedBannerIsLoggedAndNotRetried) {
  MobAdsNetwork& m = managerWith({"bannerUsed"});
  // The script is keyed by unit id, so it uses the manager's own BannerID, and it has to be set
  // before InitializeAds sends the request that takes the outcome.
  sim->script(m.BannerID, {AdOutcome::fail("No fill.")});
  m.InitializeAds();
  // A load takes less than a second here, so three seconds would leave room for a retry to show up
  // in the load count.
  seconds(3);
  EXPECT_TRUE(logged("HandleFailedToReceiveAd event received with message: No fill."));
  EXPECT_EQ(sim->loadCount(AdFormat::Banner), 1);
  m.ShowBanner();  // the failed view exists: showing it asks for nothing new
  EXPECT_EQ(sim->loadCount(AdFormat::Banner), 1);
  EXPECT_TRUE(sim->visibleBanners().empty());
}

TEST_F(BannerTest, CustomBannerSitsAtTheBottomLeftAndFollowsItsOwnStatus) {
  MobAdsNetwork& m = managerWith({"bannerUsed", "customBannerUsed"});
  // Hides only the medium rectangle. The banner keeps its default status and appears, which shows
  // that the two do not share one.
  m.HideCustomBanner();
  m.InitializeAds();
  seconds(1.2);
  EXPECT_TRUE(bannerVisible("TestAd Banner"));
  EXPECT_FALSE(bannerVisible("TestAd Medium Rectangle"));
  m.ShowCustomBanner();
  ASSERT_TRUE(bannerVisible("TestAd Medium Rectangle"));
  GameObject* face = e.find("TestAd Medium Rectangle Face");
  ASSERT_NE(face, nullptr);
  // Positions are in world units around the middle of a view 9.6 wide and 6.4 high, so its edges
  // lie at x = -4.8 and y = -3.2. A centre left of -3 and below -2 is therefore in the bottom left
  // corner, and one above 2.5 is near the top edge at 3.2.
  const Vec3 at = face->transform.position();
  EXPECT_LT(at.x, -3.f);
  EXPECT_LT(at.y, -2.f);
  EXPECT_GT(e.find("TestAd Banner Face")->transform.position().y, 2.5f) << "the banner strip is at the top";
}

// ---- Interstitial ------------------------------------------------------------------------------------

using InterstitialTest = AdsTest;

TEST_F(InterstitialTest, AfterTheFirstUnitFailsTheSecondIsUsedAndTheNextLoadStartsAtTheFirstAgain) {
  MobAdsNetwork& m = managerWith({"intersitialUsed"}, {{"InterstitialIds", {kA, kB, kC}}});
  // Only the first load of this unit fails; once the script is used up, the unit follows the fill
  // mode again. The path is kA fails, the counter moves on, kB fills, and the counter returns to
  // 0. That is why the load after the close asks for kA and not kC.
  sim->script(kA, {AdOutcome::fail("No fill.")});
  m.InitializeAds();
  seconds(2);
  EXPECT_EQ(loadsOf(AdFormat::Interstitial), (std::vector<std::string>{kA, kB}));
  EXPECT_TRUE(logged("HandleInterstitialFailedToLoad event received with message: No fill."));
  EXPECT_TRUE(logged("HandleInterstitialLoaded event received"));
  EXPECT_EQ(m.interstitialCounter, 0);

  m.ShowInterstitial();
  frames(2);
  EXPECT_TRUE(sim->fullScreenShowing());
  EXPECT_TRUE(logged("HandleInterstitialOpened event received"));
  // The close button appears a second after the card, and tapClose fails the test if it is not
  // there yet.
  seconds(1);
  tapClose();
  EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
  // Read straight after tapClose, whose two frames are enough for the close event to arrive and
  // for its handler to request the next ad.
  EXPECT_EQ(loadsOf(AdFormat::Interstitial), (std::vector<std::string>{kA, kB, kA}));
}

// The units are written into InterstitialIds as they stand, and expected is the order in which the
// manager should ask for them.
struct Rotation {
  const char* name;
  std::vector<std::string> units;
  std::vector<std::string> expected;  // the first loads while every unit fails
};
void PrintTo(const Rotation& c, std::ostream* os) { *os << c.name; }

class InterstitialRotationTest : public AdsTest, public ::testing::WithParamInterface<Rotation> {};

TEST_P(InterstitialRotationTest, EveryUnitFailingCyclesThroughTheFirstThree) {
  sim->settings().fill = FillMode::Fail;
  MobAdsNetwork& m = managerWith({"intersitialUsed"}, {{"InterstitialIds", GetParam().units}});
  m.InitializeAds();
  const auto& expected = GetParam().expected;
  // Allows 0.4 s for initialisation and 0.6 s for each failed load: 2.8 s for four expected loads
  // and 4 s for six.
  seconds(0.4 + 0.6 * static_cast<double>(expected.size()));
  auto loads = loadsOf(AdFormat::Interstitial);
  ASSERT_GE(loads.size(), expected.size());
  // The cycle does not stop while loads keep failing, so more requests than expected may have been
  // made. Only the leading ones are compared.
  loads.resize(expected.size());
  EXPECT_EQ(loads, expected);
}

// The rotation wraps at the end of the list or after the third unit, whichever comes first. With
// two units it returns to kA after kB; with four it returns after kC, so kD is never requested.
INSTANTIATE_TEST_SUITE_P(
    Interstitial, InterstitialRotationTest,
    ::testing::Values(Rotation{"OneUnit", {kA}, {kA, kA, kA, kA}}, Rotation{"TwoUnits", {kA, kB}, {kA, kB, kA, kB}},
                      Rotation{"FourUnits", {kA, kB, kC, kD}, {kA, kB, kC, kA, kB, kC}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialTest, ShowWithoutALoadedAdStartsALoadAndTheNextCallShowsIt) {
  MobAdsNetwork& m = managerWith({"intersitialUsed"}, {{"InterstitialIds", {kA}}});
  sim->script(kA, {AdOutcome::fail("No fill.")});
  m.InitializeAds();
  seconds(0.4);
  // The network goes while the first request is under way. With no retry, the manager is left
  // without an ad and without a load in progress, which is the state that ShowInterstitial has to
  // recover from.
  setOffline(true);  // the failure is not retried while offline
  seconds(1);
  ASSERT_EQ(sim->loadCount(AdFormat::Interstitial), 1);
  setOffline(false);
  m.ShowInterstitial();
  EXPECT_EQ(sim->loadCount(AdFormat::Interstitial), 2);
  // Two frames are too short for the new load to finish, so this shows that the call which started
  // the load presents nothing. A second call after the load has arrived is needed for that.
  frames(2);
  EXPECT_FALSE(sim->fullScreenShowing());
  seconds(1);
  m.ShowInterstitial();
  frames(1);
  EXPECT_TRUE(sim->fullScreenShowing());
}

TEST_F(InterstitialTest, AnEmptyUnitListIsReportedAndRequestsNothing) {
  MobAdsNetwork& m = managerWith({"intersitialUsed"});
  m.InitializeAds();
  seconds(1);
  m.ShowInterstitial();
  EXPECT_EQ(sim->loadCount(AdFormat::Interstitial), 0);
  // The count covers the attempt made at initialisation as well as the one from ShowInterstitial,
  // and the two together may report the empty list only once.
  EXPECT_EQ(loggedCount("no interstitial ad unit configured"), 1);
}

TEST_F(InterstitialTest, ACardOnScreenDoesNotHoldBackASceneChange) {
  MobAdsNetwork& m = managerWith({"intersitialUsed"}, {{"InterstitialIds", {kA}}});
  m.InitializeAds();
  seconds(1);
  m.ShowInterstitial();
  frames(1);
  ASSERT_TRUE(sim->fullScreenShowing());
  std::string error;
  // Index 9 differs from the first scene's 0, so the check on sceneIndex below cannot pass on the
  // old value.
  ASSERT_TRUE(e.enterSceneJson(json{{"objects", {{{"name", "Next"}}}}}, "next scene", 9, &error)) << error;
  frames(2);
  EXPECT_EQ(e.sceneIndex(), 9);
  EXPECT_NE(e.find("Next"), nullptr);
  EXPECT_TRUE(sim->fullScreenShowing()) << "the card stays over the new scene until it is closed";
  seconds(1);
  tapClose();
  // The manager is kept across the load, so the close of a card opened in the previous scene still
  // reaches its handler.
  EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
}

// ---- Rewarded ----------------------------------------------------------------------------------------

class RewardedTest : public AdsTest {
 protected:
  // The counters belong to the fixture and add up over several shows in one test, so a check reads
  // the total so far and not the result of the last call.
  int successes = 0, failures = 0;
  void showRewarded(MobAdsNetwork& m) {
    m.ShowRewardedAd([this] { ++successes; }, [this] { ++failures; });
  }
};

TEST_F(RewardedTest, AnAdThatCannotBeShownAlwaysEndsInTheFailCallback) {
  MobAdsNetwork& m = managerWith({"rewardedAdUsed"});
  // Follows three ways of not showing an ad, each adding one failure: no ad object, a presentation
  // that fails, and an ad still loading. The first and the last call back at once, with no frame
  // run; the second is checked after a frame, because the failure is an SDK event.
  showRewarded(m);  // not initialised: no ad object at all
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(logged("Rewarded ad is not ready yet"));
  EXPECT_EQ(sim->loadCount(AdFormat::Rewarded), 0);

  // This outcome lets the load succeed and fails the show, so isLoaded is true beforehand and the
  // failure can only come from presenting.
  sim->script(m.RewardedVideoId, {AdOutcome::showFails("Presentation failed.")});
  m.InitializeAds();
  seconds(1);
  ASSERT_TRUE(m.rewardedAd->isLoaded());
  showRewarded(m);  // loaded, but presenting it fails
  frames(1);
  EXPECT_EQ(failures, 2);
  EXPECT_TRUE(logged("RewardedAdFailedToShow event received with message: Presentation failed."));
  EXPECT_EQ(sim->loadCount(AdFormat::Rewarded), 2) << "a new one is loaded after the failure";

  showRewarded(m);  // the new one is still loading
  EXPECT_EQ(failures, 3);
  EXPECT_TRUE(logged("Rewarded ad is not ready yet"));
  // One load came from initialisation, one from the failed presentation and one from this call,
  // since asking for an ad that is not ready also requests another.
  EXPECT_EQ(sim->loadCount(AdFormat::Rewarded), 3);
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(sim->fullScreenShowing());
}

TEST_F(RewardedTest, WatchingToTheEndEarnsTheRewardAndClosingLoadsTheNext) {
  MobAdsNetwork& m = managerWith({"rewardedAdUsed"});
  m.InitializeAds();
  seconds(1);
  ASSERT_TRUE(logged("RewardedAdLoaded event received"));
  showRewarded(m);
  frames(1);
  EXPECT_TRUE(logged("RewardedAdOpening event received"));
  // The countdown lasts five seconds. With the frame above, this wait ends after about 4.5 s and
  // the next one after about 5.15 s, so the reward has to fall between the two checks.
  seconds(4.5);
  EXPECT_EQ(successes, 0) << "the countdown is still running";
  seconds(0.6);
  EXPECT_EQ(successes, 1);
  tapClose();
  EXPECT_TRUE(logged("RewardedAdClosed event received"));
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(sim->loadCount(AdFormat::Rewarded), 2);
}

TEST_F(RewardedTest, ClosedEarlyGrantsNothing) {
  MobAdsNetwork& m = managerWith({"rewardedAdUsed"});
  m.InitializeAds();
  seconds(1);
  showRewarded(m);
  seconds(2);
  tapClose();
  // Together with the two seconds before the close this passes the full countdown, so a timer that
  // kept running behind the closed card would grant the reward and be caught.
  seconds(5);
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(logged("RewardedAdClosed event received"));
}

TEST_F(RewardedTest, RewardedInterstitialLogsItsWholeRoundAndLoadsAgain) {
  MobAdsNetwork& m = managerWith({"rewardedInterstitialUsed"});
  m.ShowRewardedInterstitialAd();
  EXPECT_TRUE(logged("Rewarded Interstitial ad is not ready yet"));
  m.InitializeAds();
  seconds(1);
  ASSERT_NE(m.rewardedInterstitialAd, nullptr);
  m.ShowRewardedInterstitialAd();
  // Showing gives up the pointer and requests a replacement straight away. The ad on screen goes
  // on without it, and its events are still logged below.
  EXPECT_EQ(m.rewardedInterstitialAd, nullptr) << "the next one is on its way at once";
  EXPECT_EQ(sim->loadCount(AdFormat::RewardedInterstitial), 2);
  frames(1);
  EXPECT_TRUE(logged("Rewarded interstitial ad has presented."));
  EXPECT_TRUE(logged("Rewarded interstitial ad has received a paid event."));
  seconds(5.1);
  EXPECT_TRUE(logged("Reward Interstitial"));
  // Set before tapClose because the dismissal itself sends the request. The counts run 1 at
  // initialisation, 2 at the show and 3 at the dismissal; the second load has had over five
  // seconds to finish, so the change of mode meets only the third.
  sim->settings().fill = FillMode::Fail;  // for the load that the dismissal starts
  tapClose();
  EXPECT_TRUE(logged("Rewarded interstitial ad has dismissed presentation."));
  EXPECT_EQ(sim->loadCount(AdFormat::RewardedInterstitial), 3);
  seconds(1);
  EXPECT_TRUE(logged("Rewarded Interstitial Ad Not Loaded"));
}

// ---- App open ----------------------------------------------------------------------------------------

struct Age {
  // The hours are the time between the ad's load and the attempt to show it; shown says whether
  // the manager may still present it at that age.
  const char* name;
  double hours;
  bool shown;
};
void PrintTo(const Age& c, std::ostream* os) { *os << c.name; }

class AppOpenAgeTest : public AdsTest, public ::testing::WithParamInterface<Age> {};

TEST_P(AppOpenAgeTest, OnlyAnAdYoungerThanFourHoursIsShown) {
  MobAdsNetwork& m = managerWith({"appOpenAdUsed"});
  const auto start = MobAdsNetwork::Clock::time_point{} + std::chrono::hours(1000);
  auto age = std::chrono::duration<double>(0);
  // The clock reads age by reference, so assigning age later moves time forward without running
  // frames. It has to be installed before InitializeAds, so that the load is stamped with this
  // clock and not the real one.
  m.utcNow = [&] { return start + std::chrono::duration_cast<MobAdsNetwork::Clock::duration>(age); };
  m.InitializeAds();
  seconds(1);
  ASSERT_NE(m.OpenAppAd, nullptr);
  // The load was stamped at age zero, so the ad is now exactly this old: 3.99 hours is 14364 s and
  // still valid, while 4.0 hours is 14400 s and already too old.
  age = std::chrono::duration<double>(GetParam().hours * 3600);
  EXPECT_EQ(m.IsAdAvailable(), GetParam().shown);
  m.ShowAppOpenAd();
  frames(1);
  EXPECT_EQ(sim->fullScreenShowing(), GetParam().shown);
  EXPECT_EQ(logged("Displayed app open ad"), GetParam().shown);
  EXPECT_EQ(logged("Recorded ad impression"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(AppOpen, AppOpenAgeTest,
                         ::testing::Values(Age{"Fresh", 0.0, true}, Age{"JustUnderFour", 3.99, true},
                                           Age{"Four", 4.0, false}, Age{"Old", 30.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AppOpenAdIsShownOnceAtATimeAndReloadedWhenClosed) {
  MobAdsNetwork& m = managerWith({"appOpenAdUsed"});
  // The load at initialisation takes the first outcome and the reload after the close takes the
  // second, so the failure message can only come from the reload.
  sim->script(m.AppOpenId, {AdOutcome::fill(), AdOutcome::fail("No fill.")});
  m.InitializeAds();
  seconds(1);
  m.ShowAppOpenAd();
  frames(1);
  ASSERT_TRUE(m.isShowingAd);
  m.ShowAppOpenAd();  // already on screen: nothing
  seconds(1);
  tapClose();
  EXPECT_TRUE(logged("Closed app open ad"));
  EXPECT_FALSE(m.isShowingAd);
  seconds(1);
  EXPECT_TRUE(logged("Failed to load the ad. (reason: No fill.)"));
  EXPECT_EQ(sim->loadCount(AdFormat::AppOpen), 2);
}

// ---- Native ------------------------------------------------------------------------------------------

TEST_F(AdsTest, NativeAdFillsThePanelInTheFrameStepAndShowsIt) {
  MobAdsNetwork& m = managerWith({"nativeAdUsed"});
  NativeAdPanel panel = createNativeAdPanel(e);
  // These references are wired by hand because the panel is built after the scene was entered. It
  // has to happen before the first frame, in which the manager starts and hides the panel.
  m.nativeAdCanvas = panel.canvas;
  m.adNativePanel = panel.panel;
  m.adIcon = panel.icon;
  m.adChoices = panel.choices;
  m.adHeadline = panel.headline;
  m.adAdvertiser = panel.advertiser;
  m.adCallToAction = panel.callToAction;
  // Switched on by hand, so that finding it inactive a frame later proves the manager hid it.
  panel.panel->setActive(true);
  frames(1);
  EXPECT_FALSE(panel.panel->activeSelf()) << "hidden when the manager starts";
  m.InitializeAds();
  seconds(1);
  EXPECT_TRUE(logged("Native ad loaded."));
  // The load event raises this flag and the manager's frame step clears it once it has dealt with
  // the ad, so false after a logged load means the panel has been filled.
  EXPECT_FALSE(m.nativeAdLoaded) << "handed over to the frame step";
  EXPECT_TRUE(panel.panel->activeSelf());
  EXPECT_EQ(panel.headline->text, m.nativeAd->headline());
  EXPECT_EQ(panel.advertiser->text, m.nativeAd->advertiser());
  EXPECT_EQ(panel.callToAction->text, m.nativeAd->callToAction());
  EXPECT_EQ(panel.icon->texture, m.nativeAd->iconTexture());
  EXPECT_EQ(panel.choices->texture, m.nativeAd->choicesLogoTexture());
  // Hiding and showing switch the canvas and not the panel inside it, so the filled panel comes
  // back without a new load.
  m.HideNativeAd();
  EXPECT_FALSE(panel.canvas->activeSelf());
  m.ShowNativeAd();
  EXPECT_TRUE(panel.canvas->activeSelf());
}

TEST_F(AdsTest, ANativePanelLeftBehindByASceneChangeIsNotTouched) {
  MobAdsNetwork& m = managerWith({"nativeAdUsed"});
  NativeAdPanel panel = createNativeAdPanel(e);  // a scene object: not kept across loads
  m.adNativePanel = panel.panel;
  m.adHeadline = panel.headline;
  m.InitializeAds();
  // The scene changes before any frame has run since InitializeAds, so the ad arrives when the
  // panel and headline are already gone. The frame step still has to clear its flag, or it would
  // take up the same ad on each later frame.
  e.enterSceneJson(json{{"objects", json::array()}}, "next scene", 1);
  seconds(1.5);
  EXPECT_TRUE(logged("Native ad loaded."));
  EXPECT_FALSE(m.nativeAdLoaded);
}

TEST_F(AdsTest, NativeAdFailureRetriesWhileOnlineAndAPanellessSceneIsFine) {
  MobAdsNetwork& m = managerWith({"nativeAdUsed"});
  // The failure uses up the first outcome and the retry takes the second, which gives exactly two
  // loads and one success.
  sim->script(m.NativeId, {AdOutcome::fail("No fill."), AdOutcome::fill()});
  m.InitializeAds();
  seconds(2);
  EXPECT_TRUE(logged("Native ad failed to load: No fill."));
  EXPECT_EQ(sim->loadCount(AdFormat::Native), 2);
  EXPECT_TRUE(logged("Native ad loaded."));
  m.ShowNativeAd();  // no panel in this scene
  frames(1);
}

// ---- Rating ------------------------------------------------------------------------------------------

TEST_F(AdsTest, RateUsOpensTheStoresWebPageWithoutAStoreAppAndTheAppsLinkWithIt) {
  MobAdsNetwork& m = enterManagerScene({{"PackageName", "com.example.repair"}});
  m.RateUs();
  // The same call is made without and then with a store app, and openedLinks keeps both addresses
  // in order, so the web page has to come first.
  e.services().storeApp = true;
  m.RateUs();
  EXPECT_EQ(e.services().openedLinks(),
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.repair",
                                      "market://details?id=com.example.repair"}));
}

}  // namespace
