#include "app/registry/GameRegistry.h"

#include "levels/laptop/LaptopLevel.h"
#include "platform/Reflect.h"

// Each layer adds its own types; this is the one place that knows them all.
void registerGameComponents(eng::ComponentRegistry& r) {
  registerLaptopLevelComponents(r);
}
