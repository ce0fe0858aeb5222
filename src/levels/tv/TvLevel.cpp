/*
 * Registers the TV controller together with the drag components and contact detectors that its
 * steps rely on; a type added to the level needs its own line here.
 */
#include "levels/tv/TvLevel.h"

#include "kit/SceneNeeds.h"
#include "levels/tv/TV.h"
#include "levels/tv/gun2_col.h"
#include "levels/tv/gun3_col.h"
#include "levels/tv/pannel_drag.h"
#include "levels/tv/tv_drag.h"
#include "levels/tv/wire_col.h"
#include "levels/tv/wire_drag.h"

void registerTvLevelComponents(eng::ComponentRegistry& r) {
  using kit::registerType;
  registerType<TV>(r);
  registerType<tv_drag>(r);
  registerType<pannel_drag>(r);
  registerType<wire_drag>(r);
  registerType<wire_col>(r);
  registerType<gun2_col>(r);
  registerType<gun3_col>(r);
}
