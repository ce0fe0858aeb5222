// The main menu: the privacy gate on the first launch and after it, the ad manager that starts only
// with consent, the banner around the reopened panel, the title and play button entrance, the music
// that is never doubled, and the rate button.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/MobAdsNetwork.h"
#include "core/AppConstants.h"
#include "core/BgSoundController.h"
#include "core/SceneList.h"
#include "kit/ButtonEffect.h"
#include "platform/Audio.h"
#include "platform/Services.h"
#include "screens/MainMenu.h"
#include "screens/ScreensFixture.h"

using namespace screenstest;

namespace {

// Each test starts the main menu scene in a Launch, drives it with taps, back keys and stepped
// frames, then reads the result from scene objects, stored preferences and the simulated ads.
// Tests about a returning player first run firstLaunchAccepted, whose own Launch ends before the
// test builds the next one on the same data folder. Only the stored preferences are meant to pass
// between the two, because building a Launch resets the screens' static state and makes a new ad
// simulation.
int liveObjectsNamed(const eng::Engine& e, const std::string& name) {
  int n = 0;
  for (const eng::GameObject* o : e.allObjects()) n += o->name == name && !o->destroyed();
  return n;
}

struct MainMenuTest : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so launches share this folder within one
  // test and consent given in one test does not reach the next.
  SharedData data;

  // Neither lookup is checked for null, so call this only while the main menu scene is loaded.
  MainMenu* menu(Launch& run) { return run.find("MainMenu")->getComponent<MainMenu>(); }
  // Plays the first launch up to the accepted privacy panel.
  void firstLaunchAccepted() {
    // This Launch is local, so it is gone before the caller builds its own. A failed ASSERT in
    // here leaves only this helper; the calling test still runs on, without stored consent.
    Launch run(data.config());
    ASSERT_TRUE(run.game.start(scenes::kMainMenu));
    run.seconds(0.5);
    ASSERT_TRUE(run.tap("okBtn"));
  }
};

TEST_F(MainMenuTest, FirstLaunchShowsThePanelRequestsNoAdAndIgnoresTheMenu) {
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(2);  // the title has hopped in and the play button has arrived
  // The preference is 1 once the panel has been shown and becomes 2 only on acceptance. A launch
  // that finds 1 shows the panel again.
  EXPECT_EQ(run.prefs(AppConstants::PRIVACY), 1);
  EXPECT_TRUE(run.active("privacy"));
  EXPECT_TRUE(run.active("col"));
  EXPECT_TRUE(menu(run)->IsPrivacyOpen);
  EXPECT_EQ(run.ads->initializeCalls(), 0);
  EXPECT_TRUE(run.ads->loads().empty());

  run.back();
  run.frames(2);
  EXPECT_FALSE(run.active("exitBox"));

  // The buttons are not disabled; the shade in front of them takes the taps.
  EXPECT_TRUE(run.enabled("Play"));
  // A true result only says the tap was made, not that the button reacted. The scene and panel
  // checks below show that nothing came of it.
  ASSERT_TRUE(run.tap("Play"));
  ASSERT_TRUE(run.tap("privacybtn"));
  run.seconds(0.5);
  EXPECT_EQ(run.scene(), scenes::kMainMenu);
  EXPECT_TRUE(run.active("privacy"));
}

TEST_F(MainMenuTest, AcceptingStoresConsentStartsTheAdsAndShowsTheBanner) {
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(0.5);
  // The tap helper also waits 0.15 s, in which the button finishes its pulse and sends its
  // message, so the effects can be checked straight away.
  ASSERT_TRUE(run.tap("okBtn"));
  EXPECT_EQ(run.prefs(AppConstants::CONSENT_SET), 1);
  EXPECT_EQ(run.prefs(AppConstants::PRIVACY), 2);
  EXPECT_FALSE(run.active("privacy"));
  EXPECT_FALSE(run.active("col"));
  EXPECT_FALSE(menu(run)->IsPrivacyOpen);
  EXPECT_EQ(run.ads->initializeCalls(), 1);
  run.seconds(2);
  EXPECT_EQ(run.ads->visibleBanners().size(), 1u);
}

TEST_F(MainMenuTest, NextLaunchKeepsThePanelClosedAndStartsTheAdsAtOnce) {
  firstLaunchAccepted();
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.frames(1);
  EXPECT_FALSE(run.active("privacy"));
  EXPECT_FALSE(run.active("col"));
  EXPECT_FALSE(menu(run)->IsPrivacyOpen);
  // The count belongs to this launch's own ad simulation, so the initialization during the first
  // launch is not included.
  EXPECT_EQ(run.ads->initializeCalls(), 1);
}

TEST_F(MainMenuTest, LeavingWithoutAcceptingShowsThePanelAgainNextTime) {
  {
    // The inner scope ends this launch before the next one starts, as if the player had quit with
    // the panel still open.
    Launch run(data.config());
    ASSERT_TRUE(run.game.start(scenes::kMainMenu));
    run.seconds(1);
  }
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.frames(1);
  EXPECT_TRUE(run.active("privacy"));
  EXPECT_EQ(run.ads->initializeCalls(), 0);
}

TEST_F(MainMenuTest, ReopenedPanelHidesTheBannerAndDisablesTheMenuUntilAcceptedAgain) {
  firstLaunchAccepted();
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(2);
  run.find("MobAdsNetwork")->sendMessage("ShowBanner");
  run.seconds(1);
  // The banner must be up before the panel opens, or the later check that none is visible would
  // pass without proving anything.
  ASSERT_EQ(run.ads->visibleBanners().size(), 1u);

  ASSERT_TRUE(run.tap("privacybtn"));
  EXPECT_TRUE(run.active("privacy"));
  EXPECT_TRUE(menu(run)->IsPrivacyOpen);
  EXPECT_TRUE(run.ads->visibleBanners().empty());
  // Unlike on the first launch, where the shade alone stops the taps, the reopened panel switches
  // the buttons themselves off.
  EXPECT_FALSE(run.enabled("Play"));
  EXPECT_FALSE(run.enabled("privacybtn"));
  run.back();
  run.frames(2);
  EXPECT_FALSE(run.active("exitBox"));

  ASSERT_TRUE(run.tap("okBtn"));
  EXPECT_FALSE(run.active("privacy"));
  EXPECT_TRUE(run.enabled("Play"));
  EXPECT_TRUE(run.enabled("privacybtn"));
  // The banner comes back through the accept button alone; no second ShowBanner message is sent.
  EXPECT_EQ(run.ads->visibleBanners().size(), 1u);
}

// Laid out from the first frame: the title hops where it stands, clear of the privacy button, and the
// play button is there at once.
TEST_F(MainMenuTest, TheMenuIsInPlaceFromItsFirstFrame) {
  firstLaunchAccepted();
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.frames(1);
  eng::GameObject* title = run.find("title");
  eng::GameObject* play = run.find("Play");
  eng::GameObject* privacy = run.find("privacybtn");
  eng::GameObject* settings = run.find("settings");
  EXPECT_NEAR(play->transform.localPosition.x, -3.f, 1e-4f);
  EXPECT_NEAR(play->transform.localPosition.y, -1.84f, 1e-4f);
  // Positions are checked before each step, so the first frame counts too. Only x is held fixed,
  // since the hop may change y.
  for (int i = 0; i < 50; ++i) {
    EXPECT_NEAR(title->transform.localPosition.x, -2.71f, 1e-4f);
    // The title's picture is 4.2 units wide: its right edge stays left of the round buttons at the top.
    EXPECT_LT(title->transform.position().x + 2.1f, privacy->transform.position().x - 0.4f);
    // With a world x of -2.71 the title's right edge is at -2.71 + 2.1 = -0.61, so a button's
    // centre has to lie right of -0.21.
    EXPECT_LT(title->transform.position().x + 2.1f, settings->transform.position().x - 0.4f);
    run.frames(1);
  }
}

// In the browser the menu's music and the settings panel's pictures arrive after its first frame.
TEST_F(MainMenuTest, TheMusicAndTheSettingsPanelWaitForTheMenusLaterFiles) {
  using State = eng::Engine::FilesState;
  firstLaunchAccepted();
  Launch run(data.config());
  State menuFiles = State::Fetching;
  std::vector<int> asked;
  // The callback captures menuFiles by reference, so changing that variable later changes the
  // answer the engine gets. It is set before the start so that the first requests are recorded.
  run.e().sceneFiles = [&](int index) {
    // Repeated questions about the same scene are stored once: menu, menu, selection leaves two
    // entries, which keeps the order readable.
    if (asked.empty() || asked.back() != index) asked.push_back(index);
    return index == scenes::kMainMenu ? menuFiles : State::Ready;
  };
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.frames(1);
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0], scenes::kMainMenu) << "the menu's own files are asked for before the next screen's";
  EXPECT_EQ(asked[1], scenes::kSelection);
  auto* music = run.find("BgSound")->getComponent<eng::AudioSource>();
  run.seconds(1);
  EXPECT_FALSE(music->isPlaying()) << "no music before its file is in";
  ASSERT_TRUE(run.tap("settings"));
  run.frames(2);
  EXPECT_FALSE(run.active("settingsBox")) << "no panel without its pictures";

  menuFiles = State::Ready;
  run.frames(2);
  EXPECT_TRUE(run.active("settingsBox")) << "the tap made before they came opens the panel";
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(MainMenuTest, TitleHopsInThenThePlayButtonSlidesUpAndPulses) {
  firstLaunchAccepted();
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(0.75);
  eng::GameObject* title = run.find("title");
  EXPECT_NEAR(title->transform.localPosition.x, -2.71f, 1e-4f);
  EXPECT_NEAR(title->transform.localPosition.y, 0.77f, 1e-4f);
  EXPECT_NE(title->getComponent<ButtonEffect>(), nullptr);

  run.seconds(0.6);
  eng::GameObject* play = run.find("Play");
  EXPECT_NEAR(play->transform.localPosition.x, -3.f, 1e-4f);
  EXPECT_NEAR(play->transform.localPosition.y, -1.84f, 1e-4f);
  // Starting at 1 means a button that never shrinks fails the first check below. The smallest
  // scale seen must lie from 0.9 up to, but not including, 0.95.
  float smallest = 1;
  for (int i = 0; i < 60; ++i) {
    run.frames(1);
    smallest = std::min(smallest, play->transform.localScale.x);
  }
  EXPECT_LT(smallest, 0.95f);
  EXPECT_GE(smallest, 0.9f);
}

TEST_F(MainMenuTest, ComingBackToTheMenuKeepsOneMusicKeeperOneAdManagerAndTheMusicGoingOn) {
  firstLaunchAccepted();
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(1.5);
  auto* music = run.find("BgSound")->getComponent<eng::AudioSource>();
  ASSERT_TRUE(music->isPlaying());
  MobAdsNetwork* manager = MobAdsNetwork::instance;

  ASSERT_TRUE(run.tap("Play"));
  ASSERT_EQ(run.scene(), scenes::kSelection);
  run.seconds(4);  // the selection's overlay ends, arms the back key and brings an interstitial
  ASSERT_TRUE(run.closeAd());
  // Taken before leaving the selection: a track that restarted or stood still would not be past
  // this point afterwards.
  const float before = music->time();
  run.back();
  run.frames(3);
  ASSERT_EQ(run.scene(), scenes::kMainMenu);
  // Objects already marked destroyed are skipped, so a duplicate that has been removed does not
  // count.
  EXPECT_EQ(liveObjectsNamed(run.e(), "BgSound"), 1);
  EXPECT_EQ(liveObjectsNamed(run.e(), "MobAdsNetwork"), 1);
  EXPECT_EQ(run.find("BgSound")->getComponent<eng::AudioSource>(), music);
  EXPECT_EQ(BgSoundController::instance, run.find("BgSound")->getComponent<BgSoundController>());
  EXPECT_EQ(MobAdsNetwork::instance, manager);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), before);
  EXPECT_EQ(run.ads->initializeCalls(), 1);
}

TEST_F(MainMenuTest, PlayHidesTheBannerAndGoesStraightToTheSelection) {
  firstLaunchAccepted();
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(1.5);
  run.find("MobAdsNetwork")->sendMessage("ShowBanner");
  run.seconds(1);
  // Called directly instead of tapped, because a tap would run frames and the banner has to be
  // hidden before the scene changes.
  menu(run)->play();
  EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Hide);
  EXPECT_TRUE(run.ads->visibleBanners().empty());
  run.frames(1);
  // Comparing the whole list shows that no loading screen was entered in between.
  EXPECT_EQ(run.e().scenesEntered(), (std::vector<int>{scenes::kMainMenu, scenes::kSelection}));
}

TEST_F(MainMenuTest, RateOpensTheStorePageOfTheGame) {
  firstLaunchAccepted();
  Launch run(data.config());
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(1.5);
  ASSERT_TRUE(run.tap("rate"));
  // Comparing with a one-element list also fails if a single tap opens the page twice.
  EXPECT_EQ(run.e().services().openedLinks(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tinyrepairshop.game"});
}

TEST_F(MainMenuTest, SetsUpTheScreen) {
  Launch run(data.config());
  // Starts from a different aspect, so the 1.5 read below must have been set after this line.
  run.e().camera().aspect = 2;
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.frames(1);
  EXPECT_FLOAT_EQ(run.e().camera().aspect, 1.5f);
  EXPECT_FALSE(run.e().services().fullScreen);
  EXPECT_FALSE(run.e().input().multiTouchEnabled);
  EXPECT_EQ(run.e().services().sleepTimeout, -1);
  EXPECT_EQ(run.e().services().orientation, eng::ScreenOrientation::LandscapeLeft);
}

}  // namespace
