// Scenes not yet built lead to a friendly placeholder that takes the player back to the devices.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/Player.h"
#include "support/TempDir.h"

namespace {

// The first index of the scene list still pointing at the placeholder, or -1.
int firstUnbuiltScene() {
  const auto list = nlohmann::json::parse(test::readText(std::string(REPAIRSHOP_SOURCE_ASSETS) + "/scenes/build.json"));
  const auto& scenes = list["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].is_string() && scenes[i].get<std::string>() == "coming_soon.json") return static_cast<int>(i);
  return -1;
}

TEST(ComingSoonTest, UnbuiltRepairsShowThePlaceholderWhoseButtonReturnsToTheSelection) {
  const int unbuilt = firstUnbuiltScene();
  if (unbuilt < 0) GTEST_SKIP() << "every scene is built";
  test::TestGame game;
  ASSERT_TRUE(game.start(unbuilt));
  ASSERT_NE(game->find("soonTitle"), nullptr);
  game.seconds(0.2);
  ASSERT_TRUE(game.tap("backToDevices"));
  game.frames(20);  // the button's pressed wait and the end-of-frame load
  EXPECT_EQ(game->sceneIndex(), 1);
  EXPECT_EQ(game->scenesEntered(), (std::vector<int>{unbuilt, 1})) << "direct, not through the loading screen";
}

}  // namespace
