// The final screen: home and replay slide in to their spots and the stars greet them; both clear
// only the laptop and tablet part of the game state and leave through the loading screen.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Services.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreensFixture.h"

using namespace screenstest;

namespace {

struct FinalScreenTest : ::testing::Test {
  Launch run;

  void SetUp() override {
    ASSERT_TRUE(run.game.start(scenes::kFinal));
    // Gives the buttons time to finish sliding in, so that the tests can compare their resting
    // places and tap them.
    run.seconds(1.2);
  }
  // Sets the fields that leaving must clear (selectionCheck, towel, toolCount, smokeCheck)
  // together with those it must keep. All get values other than 0 or false, so that a field
  // wrongly cleared or wrongly kept shows up.
  static void dirtyState() {
    GameManager& g = GameManager::Instance();
    g.selectionCheck = 2;
    g.towel = true;
    g.toolCount = 3;
    g.smokeCheck = true;
    g.gun2Count = 4;
    g.arrwCheck = true;
    g.compressorCheck = true;
    g.screwDriverCheck = g.circutCheck = g.lenseCheck = g.camScrews = g.tubeCheck = g.batteryCheck = true;
  }
};

TEST_F(FinalScreenTest, ButtonsSlideInAndTheStarsGreetThem) {
  const eng::Vec3 home = run.find("home")->transform.localPosition;
  const eng::Vec3 replay = run.find("replay")->transform.localPosition;
  // Either side of the trophy, level with each other.
  EXPECT_NEAR(home.x, -2.3f, 1e-4f);
  EXPECT_NEAR(replay.x, 2.3f, 1e-4f);
  EXPECT_NEAR(home.y, -1.5f, 1e-4f);
  EXPECT_NEAR(replay.y, -1.5f, 1e-4f);
  EXPECT_TRUE(run.find("stars")->getComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(run.find("stars")->getComponent<eng::AudioSource>()->isPlaying());
}

struct ExitCase {
  const char* button;
  int target;
};
// GoogleTest finds this overload by argument type and prints the button name instead of the raw
// bytes of the struct.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.button; }

class FinalExitTest : public FinalScreenTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(FinalExitTest, ClearsTheChainStateKeepsTheOtherLevelsAndGoesThroughTheLoadingScreen) {
  // Has to run after the scene has started and before the tap, so that the change seen below is
  // the work of the button.
  dirtyState();
  ASSERT_TRUE(run.tap(GetParam().button));
  EXPECT_EQ(run.scene(), scenes::kLoading);
  // The loading screen reads its destination from this static, so the button must set it before
  // the scene changes. The last assertion then waits for that scene to be entered.
  EXPECT_EQ(LoadingScreen::loadlevelindex, GetParam().target);

  const GameManager& g = GameManager::Instance();
  EXPECT_EQ(g.selectionCheck, 0);
  EXPECT_FALSE(g.towel);
  EXPECT_EQ(g.toolCount, 0);
  EXPECT_FALSE(g.smokeCheck);
  EXPECT_EQ(g.gun2Count, 4);
  EXPECT_TRUE(g.arrwCheck && g.compressorCheck);
  EXPECT_TRUE(g.screwDriverCheck && g.circutCheck && g.lenseCheck && g.camScrews && g.tubeCheck && g.batteryCheck);

  ASSERT_TRUE(run.game.untilScene(GetParam().target, 4));
}

INSTANTIATE_TEST_SUITE_P(Buttons, FinalExitTest,
                         ::testing::Values(ExitCase{"home", scenes::kMainMenu}, ExitCase{"replay", scenes::kSelection}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(FinalScreenTest, OpensWithTheLoadingOverlay) {
  // SetUp has already played 1.2 s and the overlay is still up; after 2.5 s more, 3.7 s in all, it
  // must be gone.
  EXPECT_TRUE(run.active("LoadingScene"));
  run.seconds(2.5);
  EXPECT_FALSE(run.active("LoadingScene"));
  EXPECT_EQ(run.e().log().count("scene loaded"), 1);
}

}  // namespace

namespace {

// Neither the final screen nor the loading screen takes the back key.
class BackKeyIgnoredTest : public ::testing::TestWithParam<int> {};

TEST_P(BackKeyIgnoredTest, BackKeyChangesNothing) {
  Launch run;
  // A static that keeps its value between tests, so it is set before the start to give the loading
  // screen a known destination.
  LoadingScreen::loadlevelindex = scenes::kSelection;
  ASSERT_TRUE(run.game.start(GetParam()));
  // Short enough that the loading screen has not yet moved on by itself, which would fail the
  // scene check below.
  run.seconds(0.5);
  run.back();
  run.frames(3);
  EXPECT_EQ(run.scene(), GetParam());
  EXPECT_FALSE(run.e().services().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyIgnoredTest, ::testing::Values(scenes::kFinal, scenes::kLoading),
                         [](const auto& info) { return std::string(info.param == scenes::kFinal ? "Final" : "Loading"); });

}  // namespace
