/*
 * Hands the fridge controller and the drag and socket types that work with it to the registry the
 * caller passes in.
 */
#include "levels/fridge/FridgeLevel.h"

#include "kit/SceneNeeds.h"
#include "levels/fridge/Fridge.h"
#include "levels/fridge/fridge_drag.h"
#include "levels/fridge/fridgewire_col.h"
#include "levels/fridge/fridgewire_drag.h"

void registerFridgeLevelComponents(eng::ComponentRegistry& r) {
  using kit::registerType;
  registerType<Fridge>(r);
  registerType<fridge_drag>(r);
  registerType<fridgewire_drag>(r);
  registerType<fridgewire_col>(r);
}
