// Scenes not yet built lead to a friendly placeholder that takes the player back to the devices.
#include <gtest/gtest.h>

#include "support/Player.h"

namespace {

TEST(ComingSoonTest, UnbuiltRepairsShowThePlaceholderWhoseButtonReturnsToTheSelection) {
  test::TestGame game;
  ASSERT_TRUE(game.start(3));
  ASSERT_NE(game->find("soonTitle"), nullptr);
  game.seconds(0.2);
  ASSERT_TRUE(game.tap("backToDevices"));
  game.frames(20);  // the button's pressed wait and the end-of-frame load
  EXPECT_EQ(game->sceneIndex(), 1);
  EXPECT_EQ(game->scenesEntered(), (std::vector<int>{3, 1})) << "direct, not through the loading screen";
}

}  // namespace
