/*
 * Adds the camera level's component types to the registry in one call: the level script, its four
 * tools, two contact detectors and RateLink.
 */
#include "levels/camera/CameraLevel.h"

#include "levels/camera/Camera_s.h"
#include "levels/camera/RateLink.h"
#include "levels/camera/battery_drag.h"
#include "levels/camera/brushCol.h"
#include "levels/camera/camera_drag.h"
#include "levels/camera/camscrew_drag.h"
#include "levels/camera/circuitCol.h"
#include "levels/camera/tube_drag.h"

void registerCameraLevelComponents(eng::ComponentRegistry& r) {
  r.add<Camera_s, camera_drag, camscrew_drag, battery_drag, tube_drag, brushCol, circuitCol, RateLink>();
}
