/*
 * Keeps the one game state in a function-local static and clears it whole or in part. The partial
 * resets nest: the camera one first runs the final-screen one, then clears its further flags.
 */
#include "core/GameManager.h"

#include <memory>

namespace {
std::unique_ptr<GameManager>& slot() {
  static std::unique_ptr<GameManager> instance;
  return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
  auto& s = slot();
  // The constructor is private, so std::make_unique could not call it.
  if (!s) s.reset(new GameManager());
  return *s;
}

// In place, so that references taken before the reset stay valid.
void GameManager::resetInstance() { Instance() = GameManager(); }

void GameManager::resetForFinalScreen() {
  towel = false;
  toolCount = 0;
  smokeCheck = false;
  selectionCheck = 0;
}

void GameManager::resetForCameraLevel() {
  resetForFinalScreen();
  gun2Count = 0;
  arrwCheck = false;
  compressorCheck = false;
  screwDriverCheck = false;
  circutCheck = false;
  lenseCheck = false;
  camScrews = false;
  tubeCheck = false;
  batteryCheck = false;
}
