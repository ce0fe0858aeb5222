// The test player that later suites use to play scenes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "app/Fixtures.h"
#include "platform/Prefs.h"
#include "support/FixtureAssets.h"
#include "support/Player.h"

namespace {

class PlayerTest : public testing::Test {
 protected:
  PlayerTest() {
    // Scene 0 moves on to scene 1 by itself. At 60 frames a second 29 frames are 0.483 s and 30
    // are 0.5 s, so 0.49 is passed clearly on frame 30, whatever the rounding of the summed steps.
    assets.addScene(0, apptest::fixtureScene({{{"type", "SceneAfter"}, {"scene", 1}, {"seconds", 0.49}}}));
    assets.addScene(1, apptest::fixtureScene());
    config.assets = assets.root();
  }
  test::FixtureAssets assets;
  test::TestGameConfig config;
};

TEST_F(PlayerTest, RunsFramesAndWaitsForScenesInGameTime) {
  test::TestGame game(config);
  // Has to come before start, which enters a scene that names these components.
  apptest::registerFixtures(game->registry());
  ASSERT_TRUE(game.start(0));
  game.frames(3);
  EXPECT_EQ(game->time().frameCount, 3);
  EXPECT_TRUE(game.untilScene(1));
  // Counted from the start of the game: the 3 frames above are part of the 30.
  EXPECT_EQ(game->time().frameCount, 30);
  game.seconds(0.5);
  // Another 0.5 s is 30 frames; the count carries on across the scene change.
  EXPECT_EQ(game->time().frameCount, 60);
  EXPECT_EQ(game->scenesEntered(), (std::vector<int>{0, 1}));
}

TEST_F(PlayerTest, KeepsPreferencesInAFolderOfItsOwn) {
  // Declared outside the block so that the path can still be checked once the game is gone.
  std::filesystem::path data;
  {
    test::TestGame game(config);
    apptest::registerFixtures(game->registry());
    ASSERT_TRUE(game.start(1));
    game.frames(1);
    data = game.dataDir();
    EXPECT_EQ(game->prefs().file(), data / "prefs.json");
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.json"));
    EXPECT_NE(data, eng::Prefs::defaultDataDir());
  }
  // The folder is removed together with the game that owned it.
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(PlayerTest, StepsThatCannotBeDoneFailTheTest) {
  test::TestGame game(config);
  apptest::registerFixtures(game->registry());
  // The outer macro demands exactly one failure, with this text. The inner EXPECT_FALSE must
  // therefore pass: if the step returned true, it would add a failure of its own.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(game.start(7)), "scene 7 is not in the scene list");
  ASSERT_TRUE(game.start(1));
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(game.tap("nobody")), "no active object named \"nobody\"");
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(game.untilScene(0, 0.5)), "scene 0 not reached within 0.5 s");
}

// Needs the physics ray casts.
TEST_F(PlayerTest, DragsAnObjectByName) {
  test::TestGame game(config);
  apptest::registerFixtures(game->registry());
  ASSERT_TRUE(game.start(1));
  EXPECT_TRUE(game.drag("button", {0.f, 0.f}, 0.25));
  auto* c = game->find("button")->getComponent<apptest::TapCounter>();
  EXPECT_EQ(c->downs, 1);
  // The drag is a press, a move and a release; only the move's 0.25 s = 15 frames count as drags.
  EXPECT_EQ(c->drags, 15);
  EXPECT_EQ(c->ups, 1);
}

}  // namespace
