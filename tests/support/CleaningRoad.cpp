/*
 * Takes a TestGame from a clean state into the cleaning scene and on to the second towel, stopping
 * at the first step that fails.
 */
#include "support/CleaningRoad.h"

#include "core/GameManager.h"
#include "core/Random.h"
#include "core/SceneList.h"
#include "screens/LoadingScreen.h"

namespace test {

bool startTabletCleaning(TestGame& game) {
  // Must come before selectionCheck is set, or the reset would discard the chosen device.
  GameManager::resetInstance();
  game::reseed(3);
  LoadingScreen::loadlevelindex = 0;
  GameManager::Instance().selectionCheck = 2;  // the tablet
  return game.start(scenes::kCleaning);
}

bool sprayAndBringTheSecondTowel(TestGame& game) {
  if (!game.tap("btn1") || !game.wait(1.1)) return false;
  if (!game.press("item1") || !game.move("splash1") || !game.release() || !game.wait(3.6)) return false;
  return game.tap("btn2") && game.wait(1.1);
}

}  // namespace test
