// The level selection: which cards the level keys open, what a tap on each card starts, closed cards
// that ignore taps, and the back key that only works once the loading overlay has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreensFixture.h"
#include "screens/Select.h"

using namespace screenstest;

namespace {

// Indexed by card number. Slots 0 and 1 are null because there is no card 0 and card 1 has no key,
// so the map given to start() may name only levels 2 to 5.
const char* const kKeys[] = {nullptr, nullptr, AppConstants::CHECK_LEVEL_2_LOCKED, AppConstants::CHECK_LEVEL_3_LOCKED,
                             AppConstants::CHECK_LEVEL_4_LOCKED, AppConstants::CHECK_LEVEL_5_LOCKED};

// The member e refers into run, so run has to stay declared before it.
struct SelectTest : ::testing::Test {
  Launch run;
  eng::Engine& e = run.e();

  void start(const std::map<int, int>& keys = {}) {
    // The keys are stored before the scene is entered, so its start-up code already finds them.
    // The one frame afterwards lets the cards settle before a test looks at them.
    for (auto [level, value] : keys) e.prefs().setInt(kKeys[level], value);
    ASSERT_TRUE(run.game.start(scenes::kSelection));
    run.frames(1);
  }
  float alpha(const std::string& name) { return run.any(name)->getComponent<eng::SpriteRenderer>()->color.a; }
  // Not simply the opposite of closed(): each wants the button and both lock sprites to agree, so
  // a half-opened card fails both. That is why the tests expect closed() to be true rather than
  // open() to be false.
  bool open(int level) {
    const std::string n = std::to_string(level);
    return run.enabled("sel" + n) && alpha("lock" + n) == 0 && alpha("locklayer" + n) == 0;
  }
  bool closed(int level) {
    const std::string n = std::to_string(level);
    return !run.enabled("sel" + n) && alpha("lock" + n) == 1 && alpha("locklayer" + n) == 1;
  }
};

TEST_F(SelectTest, WithoutKeysOnlyTheLaptopIsOpen) {
  start();
  EXPECT_TRUE(run.enabled("sel1"));
  for (int n = 2; n <= 5; ++n) EXPECT_TRUE(closed(n)) << n;
}

TEST_F(SelectTest, OnlyKeysThatReadOneOpenTheirCardAndAreLogged) {
  // The 2 on card 3 tells a check for exactly 1 from a check for any non-zero value.
  start({{2, 1}, {3, 2}, {4, 0}, {5, 1}});
  EXPECT_TRUE(open(2));
  EXPECT_TRUE(closed(3));
  EXPECT_TRUE(closed(4));
  EXPECT_TRUE(open(5));
  EXPECT_TRUE(e.log().contains("selection2 unlocked"));
  EXPECT_TRUE(e.log().contains("selection5 unlocked"));
  EXPECT_FALSE(e.log().contains("selection3 unlocked"));
}

TEST_F(SelectTest, ATapOnAClosedCardShakesItsPadlockAndSaysNoButLeavesItClosed) {
  start();
  auto* no = run.any("locked")->getComponent<eng::AudioSource>();
  eng::GameObject* lock = run.any("lock3");
  ASSERT_TRUE(run.game.tap("sel3"));
  EXPECT_TRUE(no->isPlaying()) << "the \"not here\" sound";
  auto tilt = [&] {  // degrees either way
    // A small tilt to the other side reads as an angle just under 360: 350 becomes -10, which
    // counts as 10 degrees.
    const float z = lock->transform.localEulerAngles().z;
    return std::abs(z > 180 ? z - 360 : z);
  };
  float widest = 0;
  // Keeps the peak over 30 frames, since a single sample could fall where the swing passes through
  // upright.
  for (int i = 0; i < 30; ++i, run.frames(1)) widest = std::max(widest, tilt());
  EXPECT_GT(widest, 5.f) << "the padlock shakes";
  EXPECT_LT(widest, 20.f);
  // Counted from here, after the 30 sampled frames, so a full shake length passes whatever part of
  // it was already used up.
  run.seconds(Select::kShakeSeconds);
  EXPECT_NEAR(tilt(), 0.f, 1e-3f) << "and comes to rest upright";
  EXPECT_EQ(run.scene(), scenes::kSelection);
  EXPECT_EQ(GameManager::Instance().selectionCheck, 0);
  EXPECT_TRUE(closed(3));
  EXPECT_EQ(run.any("lock2")->transform.localEulerAngles().z, 0.f) << "only the tapped card answers";
}

TEST_F(SelectTest, AnOpenCardDoesNotShakeOrSayNo) {
  start({{3, 1}});
  ASSERT_TRUE(run.game.tap("sel3"));
  EXPECT_FALSE(run.any("locked")->getComponent<eng::AudioSource>()->isPlaying());
  EXPECT_EQ(run.any("lock3")->transform.localEulerAngles().z, 0.f);
}

struct CardCase {
  const char* name;
  int card;
  int scene;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class SelectCardTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(SelectCardTest, TappingAnOpenCardStoresTheLevelAndGoesThroughTheLoadingScreen) {
  const CardCase c = GetParam();
  Launch run;
  // Opens cards 2 to 5, so that the only difference between the cases is the card tapped.
  for (int n = 2; n <= 5; ++n) run.e().prefs().setInt(kKeys[n], 1);
  ASSERT_TRUE(run.game.start(scenes::kSelection));
  ASSERT_TRUE(run.tap("sel" + std::to_string(c.card)));
  EXPECT_EQ(GameManager::Instance().selectionCheck, c.card);
  EXPECT_EQ(run.scene(), scenes::kLoading);
  // The level is checked as the loading screen's target, not as the running scene, because the tap
  // only gets as far as the loading screen. For the TV, card 3 must leave 3 in selectionCheck and
  // kTV here.
  EXPECT_EQ(LoadingScreen::loadlevelindex, c.scene);
}

// The laptop and the tablet share the cleaning scene, which tells them apart by the stored level.
INSTANTIATE_TEST_SUITE_P(Cards, SelectCardTest,
                         ::testing::Values(CardCase{"Laptop", 1, scenes::kCleaning},
                                           CardCase{"Tablet", 2, scenes::kCleaning}, CardCase{"TV", 3, scenes::kTV},
                                           CardCase{"Fridge", 4, scenes::kFridge},
                                           CardCase{"Camera", 5, scenes::kCamera}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectTest, NumberOutsideTheCardsIsStoredAndLoadsNothing) {
  start();
  // A marker value: if tapSel wrote a target for a bad number, the 4 would be gone.
  LoadingScreen::loadlevelindex = 4;
  // 0 and 6 lie just outside the cards 1 to 5, and -1 covers negative input. The message calls the
  // handler directly, without going through a card.
  for (int num : {0, 6, -1}) {
    run.find("Select")->sendMessage("tapSel", num);
    run.frames(1);
    EXPECT_EQ(GameManager::Instance().selectionCheck, num);
    EXPECT_EQ(run.scene(), scenes::kSelection);
    EXPECT_EQ(LoadingScreen::loadlevelindex, 4);
  }
}

TEST_F(SelectTest, BackKeyIsIgnoredWhileTheOverlayRunsThenLeadsStraightToTheMenu) {
  start();
  // One second in, the overlay is still running. The 2.5 seconds further down bring the total to
  // about 3.5, past its end.
  run.seconds(1);
  run.back();
  run.frames(2);
  EXPECT_EQ(run.scene(), scenes::kSelection);
  EXPECT_FALSE(run.find("Select")->getComponent<Select>()->backToMain);

  run.seconds(2.5);
  EXPECT_TRUE(e.log().contains("scene loaded"));
  EXPECT_FALSE(run.active("LoadingScene"));
  EXPECT_TRUE(run.find("Select")->getComponent<Select>()->backToMain);
  run.back();
  run.frames(1);
  EXPECT_EQ(run.scene(), scenes::kMainMenu);
  const auto& entered = e.scenesEntered();
  // The history is checked as well as the current scene, because a detour through the loading
  // screen would also end at the menu.
  EXPECT_EQ(std::count(entered.begin(), entered.end(), scenes::kLoading), 0);
  EXPECT_FALSE(e.log().contains("show interstitial ads"));
}

TEST_F(SelectTest, CardsAnswerWhileTheOverlayRuns) {
  start();
  ASSERT_TRUE(run.tap("sel1"));
  EXPECT_EQ(run.scene(), scenes::kLoading);
  // This line is logged when the overlay ends, so its absence proves that the tap landed while the
  // overlay was still up.
  EXPECT_FALSE(e.log().contains("scene loaded"));
}

TEST(SelectSceneTest, WithoutBarProgressTheBackKeyIsNeverArmed) {
  // The selection scene as the game ships it, with the overlay switched off.
  Launch run;
  std::ifstream in(std::string(REPAIRSHOP_SOURCE_ASSETS) + "/scenes/01_select.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  // Changes only the parsed copy, not the asset file. It relies on the component holding
  // barProgress being the first one on "Select".
  for (auto& o : scene["objects"])
    if (o["name"] == "Select") o["components"][0]["barProgress"] = false;
  std::string error;
  ASSERT_TRUE(run.e().enterSceneJson(scene, "01_select without overlay", scenes::kSelection, &error)) << error;
  // Well beyond the 3.5 seconds or so after which the back key works when the overlay does run.
  run.seconds(6);
  run.back();
  run.frames(2);
  EXPECT_EQ(run.scene(), scenes::kSelection);
  EXPECT_FALSE(run.e().log().contains("in update"));
  EXPECT_TRUE(run.active("LoadingScene"));
}

}  // namespace


// ---- A card tapped as the interstitial comes up -------------------------------------------------------

namespace {

struct AdTapCase {
  const char* name;
  int framesAfterTheAd;  // when the press lands, counted from the frame the ad covers the screen
  bool starts;           // the card's level starts (once the ad is closed, if it took the tap)
};

void PrintTo(const AdTapCase& c, std::ostream* os) { *os << c.name; }

// Past the menu onto the selection, whose overlay ends in an interstitial.
void toSelection(Launch& run) {
  // Stored before the menu starts, because a launch without stored choices opens on the privacy
  // notice instead of a menu ready for "Play".
  run.e().prefs().setInt(AppConstants::PRIVACY, 2);
  run.e().prefs().setInt(AppConstants::CONSENT_SET, 1);
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(1.5);
  ASSERT_TRUE(run.tap("Play"));
}

class SelectAdTapTest : public ::testing::TestWithParam<AdTapCase> {};

// Plays the road twice. The first launch measures the frame on which the ad appears, and the
// second repeats the same steps and taps at an offset from that frame. If the ad came on frame
// 200, "JustBefore" would tap after 197 frames and "AfterASecondOnTheAd" after 290. Measuring
// keeps the cases right when the overlay's length changes.
TEST_P(SelectAdTapTest, ACardTappedAsTheAdComesUpIsNotLost) {
  int adFrame = 0;  // frames from the selection's start to the one that shows the ad
  {
    // The inner scope ends the first launch before the second is built, so the two never share the
    // game's global state.
    Launch first;
    toSelection(first);
    // The limit of 600 frames ends the search if no ad comes, and the assertion below then reports
    // it.
    for (; adFrame < 600 && !first.ads->fullScreenShowing(); ++adFrame) first.frames(1);
    ASSERT_TRUE(first.ads->fullScreenShowing());
  }
  Launch run;
  toSelection(run);
  run.frames(adFrame + GetParam().framesAfterTheAd);
  ASSERT_TRUE(run.game.tap("sel1"));
  // Leaves time for an ad that was not yet up at the tap to appear. It is closed only if it is
  // showing, since the tap may already have led away from the selection.
  run.frames(10);
  if (run.ads->fullScreenShowing()) ASSERT_TRUE(run.closeAd());
  run.seconds(0.3);
  if (GetParam().starts) {
    EXPECT_EQ(run.scene(), scenes::kLoading);
    EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kCleaning);
    EXPECT_EQ(GameManager::Instance().selectionCheck, 1);
  } else {
    EXPECT_EQ(run.scene(), scenes::kSelection) << "a tap on the ad it had seen for a while is the ad's";
  }
}

// At 60 frames a second, 20 frames are a third of a second and 90 are one and a half.
INSTANTIATE_TEST_SUITE_P(Moments, SelectAdTapTest,
                         ::testing::Values(AdTapCase{"JustBefore", -3, true}, AdTapCase{"TheSameFrame", 0, true},
                                           AdTapCase{"TheNextFrame", 1, true},
                                           AdTapCase{"QuickerThanThePlayerCouldSeeIt", 20, true},
                                           AdTapCase{"AfterASecondOnTheAd", 90, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
