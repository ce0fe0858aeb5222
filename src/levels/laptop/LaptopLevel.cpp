#include "levels/laptop/LaptopLevel.h"

#include "kit/SceneNeeds.h"
#include "levels/laptop/s1_Laptop.h"
#include "levels/laptop/s1_drag.h"
#include "levels/laptop/s2_Battery.h"
#include "levels/laptop/s2_drag.h"
#include "levels/laptop/s3_Screen.h"
#include "levels/laptop/s3_drag.h"
#include "levels/laptop/s4_Chips.h"
#include "levels/laptop/s4_drag.h"
#include "levels/laptop/VoltmeterCheck.h"
#include "levels/laptop/gun_col.h"
#include "levels/laptop/screw_drag.h"
#include "levels/laptop/s5_Broken.h"
#include "levels/laptop/s5_drag.h"
#include "levels/laptop/s6_Protector.h"
#include "levels/laptop/s6_drag.h"

void registerLaptopLevelComponents(eng::ComponentRegistry& r) {
  using kit::registerType;
  registerType<s1_Laptop>(r);
  registerType<s1_drag>(r);
  registerType<s2_Battery>(r);
  registerType<s2_drag>(r);
  registerType<screw_drag>(r);
  registerType<s3_Screen>(r);
  registerType<s3_drag>(r);
  registerType<s4_Chips>(r);
  registerType<s4_drag>(r);
  registerType<gun_col>(r);
  registerType<MeterProbe>(r);
  registerType<s5_Broken>(r);
  registerType<s5_drag>(r);
  registerType<s6_Protector>(r);
  registerType<s6_drag>(r);
}
