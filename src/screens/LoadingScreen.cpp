#include "screens/LoadingScreen.h"

#include "core/SceneList.h"
#include "platform/Engine.h"

ENG_REFLECT(LoadingScreen) {}

void LoadingScreen::handOff(eng::Engine& engine, int index) {
  engine.loadScene(scenes::kLoading);
  loadlevelindex = index;
}
