// The game state object, its reset lists, the scene list and the loading hand-off.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SwitchScene.h"
#include "kit/KitFixture.h"
#include "screens/LoadingScreen.h"

using kittest::KitFixture;

namespace {

// Gives each field a value other than its reset one, so that a reset which skips a field shows up.
// A field added to the resets has to be added here too, or the tests below would find it at zero
// anyway.
void setEverything(GameManager& gm) {
  gm.selectionCheck = 5;
  gm.towel = gm.smokeCheck = gm.arrwCheck = gm.compressorCheck = true;
  gm.toolCount = 3;
  gm.gun2Count = 4;
  gm.screwDriverCheck = gm.circutCheck = gm.lenseCheck = gm.camScrews = gm.tubeCheck = gm.batteryCheck = true;
}

TEST(GameManagerTest, OneInstanceForTheProcessStartingAtZero) {
  // The object lasts for the whole process, so values left by an earlier test have to go first.
  GameManager::resetInstance();
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(&gm, &GameManager::Instance());
  EXPECT_EQ(gm.selectionCheck, 0);
  EXPECT_EQ(gm.toolCount, 0);
  EXPECT_FALSE(gm.towel);
  setEverything(gm);
  GameManager::resetInstance();
  EXPECT_EQ(gm.toolCount, 0) << "reset in place: references stay valid";
  EXPECT_FALSE(gm.batteryCheck);
}

TEST(GameManagerTest, FinalScreenResetKeepsTheOtherLevelsFlagsAndCameraResetClearsThemAll) {
  GameManager::resetInstance();
  GameManager& gm = GameManager::Instance();
  setEverything(gm);
  // Clears four fields only: the selection, the tool count, towel and smokeCheck. The rest must
  // come through as setEverything left them.
  gm.resetForFinalScreen();
  EXPECT_EQ(gm.selectionCheck, 0);
  EXPECT_EQ(gm.toolCount, 0);
  EXPECT_FALSE(gm.towel);
  EXPECT_FALSE(gm.smokeCheck);
  EXPECT_EQ(gm.gun2Count, 4);
  EXPECT_TRUE(gm.arrwCheck && gm.compressorCheck);
  EXPECT_TRUE(gm.screwDriverCheck && gm.circutCheck && gm.lenseCheck && gm.camScrews && gm.tubeCheck &&
              gm.batteryCheck)
      << "the final screen leaves the camera flags alone";

  // Fills the fields again, since the first reset has already zeroed some and they would pass
  // without the second one doing anything.
  setEverything(gm);
  gm.resetForCameraLevel();
  EXPECT_EQ(gm.selectionCheck, 0);
  EXPECT_EQ(gm.toolCount, 0);
  EXPECT_EQ(gm.gun2Count, 0);
  EXPECT_FALSE(gm.towel || gm.smokeCheck || gm.arrwCheck || gm.compressorCheck);
  EXPECT_FALSE(gm.screwDriverCheck || gm.circutCheck || gm.lenseCheck || gm.camScrews || gm.tubeCheck ||
               gm.batteryCheck);
}

// Reads the game's real build.json rather than a fixture. A scene's number is its position in that
// list, so adding, removing or moving an entry has to go together with the constants in the scenes
// namespace.
TEST(SceneListTest, BuildListHoldsEveryIndexWithTheChosenScenes) {
  std::ifstream in(std::string(REPAIRSHOP_SOURCE_ASSETS) + "/scenes/build.json");
  ASSERT_TRUE(in);
  const auto list = nlohmann::json::parse(in).at("scenes");
  ASSERT_EQ(static_cast<int>(list.size()), scenes::kCount);
  const std::pair<int, const char*> chosen[] = {
      {scenes::kMainMenu, "00_main_menu.json"}, {scenes::kSelection, "01_select.json"},
      {scenes::kCleaning, "02_cleaning.json"},  {scenes::kScreen, "03_screen.json"},
      {scenes::kChips, "04_chips.json"},        {scenes::kBattery, "05_battery.json"},
      {scenes::kBrokenScreen, "06_broken.json"}, {scenes::kCamera, "07_camera.json"},
      {scenes::kFridge, "08_fridge.json"},      {scenes::kTV, "09_tv.json"},
      {scenes::kFinal, "10_final.json"},        {scenes::kLoading, "11_loading.json"},
      {scenes::kProtector, "12_protector.json"}};
  for (const auto& [index, file] : chosen) EXPECT_EQ(list[static_cast<std::size_t>(index)], file) << index;
  // Compares the text itself. Preferences are stored under such keys, so a changed spelling would
  // no longer find values saved before.
  EXPECT_STREQ(AppConstants::CHECK_LEVEL_2_LOCKED, "LEVEL_2_LOCKED");
  EXPECT_STREQ(AppConstants::CHECK_LEVEL_5_LOCKED, "LEVEL_5_LOCKED");
}

struct HandOffTest : KitFixture {};

TEST_F(HandOffTest, HandOffLoadsTheLoadingScreenAndStoresTheTarget) {
  // A static outlives each test, so it is set here for the last check to mean something.
  LoadingScreen::stop_ads_at_play = false;
  LoadingScreen::handOff(e, scenes::kTV);
  // The hand-off only requests the loading screen; the real target waits in the static
  // loadlevelindex. No frame is played, so the request is still pending.
  EXPECT_EQ(e.pendingScene(), scenes::kLoading);
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kTV);
  EXPECT_FALSE(LoadingScreen::stop_ads_at_play);
}

TEST_F(HandOffTest, SwitchSceneLoadsTheNumberDirectly) {
  eng::GameObject& o = e.createObject("switch");
  o.addComponent<SwitchScene>();
  // The method is reached by its name as text, so renaming it has to include the callers' strings.
  // Unlike the hand-off, the number goes straight to the engine without the loading screen.
  o.sendMessage("ChangeScene", 4);
  EXPECT_EQ(e.pendingScene(), 4);
}

}  // namespace
