#include "app/registry/GameRegistry.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "core/SceneList.h"
#include "core/Languages.h"
#include "core/Settings.h"
#include "kit/KitComponents.h"
#include "levels/fridge/FridgeLevel.h"
#include "levels/camera/CameraLevel.h"
#include "levels/laptop/LaptopLevel.h"
#include "levels/tv/TvLevel.h"
#include "platform/Engine.h"
#include "platform/Reflect.h"
#include "screens/HintHand.h"
#include "screens/LoadingGate.h"
#include "screens/ScreensComponents.h"

// Each layer adds its own types; this is the one place that knows them all.
void registerGameComponents(eng::ComponentRegistry& r) {
  r.setDevices(scenes::devices());
  registerCoreComponents(r);
  registerKitComponents(r);
  registerAdsComponents(r);
  registerScreensComponents(r);
  registerLaptopLevelComponents(r);
  registerTvLevelComponents(r);
  registerFridgeLevelComponents(r);
  registerCameraLevelComponents(r);
}

void setUpGame(eng::Engine& e) {
  registerGameComponents(e.registry());
  Settings::apply(e);  // the player's sound switches hold from the first sound on
  HintHand::install(e);
  LoadingGate::install(e);
  // English until the run picks its language: scenes name their texts by key.
  const game::Languages& languages = game::Languages::of(e.resources().root());
  for (const std::string& problem : languages.problems()) e.log().error(problem);
  if (languages.english()) e.useTexts(languages.english(), languages.english());
}
