#pragma once
// The once-only checks of a controller's update(): a condition watched every frame whose reaction
// runs the first frame it holds, never again. The flag is the controller's own field (scene files
// and tests read it).
//   if (kit::once(firstFix, chipsFixed->transform.childCount() == kChips)) bringGun(kGunForChips);

namespace kit {

// True the first time `condition` holds while `done` is false, which it then sets; false after.
inline bool once(bool& done, bool condition) {
  if (done || !condition) return false;
  done = true;
  return true;
}

}  // namespace kit
