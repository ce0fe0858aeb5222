/*
 * Hands the TV controller, its three drags and its three detectors to the component registry in a
 * single call.
 */
#include "levels/tv/TvLevel.h"

#include "levels/tv/TV.h"
#include "levels/tv/gun2_col.h"
#include "levels/tv/gun3_col.h"
#include "levels/tv/pannel_drag.h"
#include "levels/tv/tv_drag.h"
#include "levels/tv/wire_col.h"
#include "levels/tv/wire_drag.h"

void registerTvLevelComponents(eng::ComponentRegistry& r) {
  r.add<TV, tv_drag, pannel_drag, wire_drag, wire_col, gun2_col, gun3_col>();
}
