// The worked example of docs/adding-a-scene.md (examples/one_step): its scene loads with its classes,
// and a player wipes the stain with the cloth and taps the arrow that comes.
#include <gtest/gtest.h>

#include "examples/one_step/Polish.h"
#include "examples/one_step/polish_drag.h"
#include "kit/SceneNeeds.h"
#include "support/Player.h"
#include "support/TempDir.h"

namespace {

TEST(ExampleScene, TheClothWipesTheStainAndTheArrowEndsTheRepair) {
  test::TestGame game;
  kit::registerType<Polish>(game->registry());
  kit::registerType<polish_drag>(game->registry());
  const std::string file = std::string(REPAIRSHOP_EXAMPLES) + "/one_step/polish.json";
  std::string error;
  ASSERT_TRUE(game->enterSceneText(test::readText(file), file, -1, &error)) << error;

  game.wait(1.0);  // the cloth slides in
  ASSERT_NE(game.object("cloth").getComponent<polish_drag>(), nullptr) << "offered";
  ASSERT_TRUE(game.drag("cloth", "stain"));
  EXPECT_FLOAT_EQ(game.alpha("stain"), 0.f);
  EXPECT_EQ(game.object("cloth").getComponent<polish_drag>(), nullptr) << "out of the hand";
  game.wait(1.5);  // the arrow comes in
  ASSERT_TRUE(game.tap("next"));
  game.wait(0.5);  // the button answers once its press has played
  EXPECT_TRUE(game->log().contains("polished"));
}

}  // namespace
