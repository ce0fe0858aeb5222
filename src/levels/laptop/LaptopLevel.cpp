#include "levels/laptop/LaptopLevel.h"

#include "kit/SceneNeeds.h"
#include "levels/laptop/s1_Laptop.h"
#include "levels/laptop/s1_drag.h"

void registerLaptopLevelComponents(eng::ComponentRegistry& r) {
  using kit::registerType;
  registerType<s1_Laptop>(r);
  registerType<s1_drag>(r);
}
