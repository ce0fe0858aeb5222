/*
 * Puts the fridge controller, its two drags and the wire socket into the component registry.
 */
#include "levels/fridge/FridgeLevel.h"

#include "levels/fridge/Fridge.h"
#include "levels/fridge/fridge_drag.h"
#include "levels/fridge/fridgewire_col.h"
#include "levels/fridge/fridgewire_drag.h"

void registerFridgeLevelComponents(eng::ComponentRegistry& r) {
  r.add<Fridge, fridge_drag, fridgewire_drag, fridgewire_col>();
}
