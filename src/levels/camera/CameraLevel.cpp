/*
 * Enters the component types of the camera level in the registry, one by one.
 */
#include "levels/camera/CameraLevel.h"

#include "kit/SceneNeeds.h"
#include "levels/camera/Camera_s.h"
#include "levels/camera/RateLink.h"
#include "levels/camera/battery_drag.h"
#include "levels/camera/brushCol.h"
#include "levels/camera/camera_drag.h"
#include "levels/camera/camscrew_drag.h"
#include "levels/camera/circuitCol.h"
#include "levels/camera/tube_drag.h"

void registerCameraLevelComponents(eng::ComponentRegistry& r) {
  using kit::registerType;
  // A type that camera scenes name or that their steps add at run time belongs in this list, so a
  // new one needs its own line.
  registerType<Camera_s>(r);
  registerType<camera_drag>(r);
  registerType<camscrew_drag>(r);
  registerType<battery_drag>(r);
  registerType<tube_drag>(r);
  registerType<brushCol>(r);
  registerType<circuitCol>(r);
  registerType<RateLink>(r);
}
