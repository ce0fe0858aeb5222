/*
 * Puts the game's global state back to a known start, enters a level through the TestGame, and
 * answers questions about its objects, sounds and log.
 */
#include "support/LevelScene.h"

#include <cmath>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/Random.h"
#include "core/SoundManager.h"
#include "kit/ToolButton.h"
#include "platform/Audio.h"
#include "screens/LoadingScreen.h"

namespace test {

void LevelScene::reset(std::uint32_t seed) {
  GameManager::resetInstance();
  game::reseed(seed);
  LoadingScreen::loadlevelindex = 0;
}

void LevelScene::enter(int scene, int device, std::uint32_t seed) {
  // Comes first because it replaces the GameManager that receives the device on the next line.
  reset(seed);
  GameManager::Instance().selectionCheck = device;
  ASSERT_TRUE(game.start(scene));
  game.frames(1);
}

float LevelScene::zTurn(const std::string& name) {
  // Brings the angle to the nearest turn around zero, so 350 reads as -10.
  return std::remainder(obj(name).transform.eulerAngles().z, 360.f);
}

bool LevelScene::buttonEnabled(const std::string& name) {
  auto* button = obj(name).getComponent<ToolButton>();
  if (!button) throw std::runtime_error("\"" + name + "\" has no tool button");
  return button->enabled();
}

int LevelScene::toolCount() { return GameManager::Instance().toolCount; }

bool LevelScene::loopPlaying() {
  // Without a sound manager or a loop source the answer is false, not a crash.
  const SoundManager* s = SoundManager::instance;
  return s && s->loopSource && s->loopSource->isPlaying();
}

bool LevelScene::logged(const std::string& line) {
  for (const auto& l : game->log().lines())
    if (l.text == line) return true;
  return false;
}

}  // namespace test
