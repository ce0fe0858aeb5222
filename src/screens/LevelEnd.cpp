/*
 * Plays a level's end: each path passes the unlock key to finishLevel before any stars, arrow or
 * scene change.
 */
#include "screens/LevelEnd.h"

#include <utility>

#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

namespace screens {

void LevelEnd::reached(kit::Steps& steps, kit::NextArrival how, std::function<void()> arrived) const {
  eng::Engine& e = steps.owner().engine();
  finishLevel(e, unlock);
  kit::bringNext(steps, how, std::move(arrived));
  kit::playStars(e);
}

void LevelEnd::reachedWithoutArrow(eng::Engine& e) const {
  finishLevel(e, unlock);
  kit::playStars(e);
}

void LevelEnd::handOn(eng::Engine& e, int to) const {
  // `unlock` goes in unchecked, null for the last level, even when `to` overrides `next`.
  finishLevel(e, unlock);
  LoadingScreen::handOff(e, to);
}

}  // namespace screens
