/*
 * Registers the component types of the laptop and tablet scenes in one call.
 */
#include "levels/laptop/LaptopLevel.h"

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

// VoltmeterCheck is not in the list: its afterMeter() is pure virtual, so it exists only as the
// base of a scene's controller. MeterProbe, from the same header, is concrete and needs its own
// entry.
void registerLaptopLevelComponents(eng::ComponentRegistry& r) {
  r.add<s1_Laptop, s1_drag, s2_Battery, s2_drag, screw_drag, s3_Screen, s3_drag, s4_Chips, s4_drag, gun_col,
        MeterProbe, s5_Broken, s5_drag, s6_Protector, s6_drag>();
}
