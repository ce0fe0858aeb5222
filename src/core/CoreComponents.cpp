/*
 * Adds the core layer's component types to the given registry; GameManager is a plain class, not a
 * component, so it has no entry.
 */
#include "core/CoreComponents.h"

#include "core/BgSoundController.h"
#include "core/SoundController.h"
#include "core/SoundManager.h"
#include "core/SwitchScene.h"
#include "platform/Reflect.h"

void registerCoreComponents(eng::ComponentRegistry& r) {
  r.add<SoundManager>();
  r.add<BgSoundController>();
  r.add<SoundController>();
  r.add<SwitchScene>();
}
