#include "app/registry/GameRegistry.h"

#include "platform/Reflect.h"
#include "screens/ScreensComponents.h"

// Each layer adds its own types; this is the one place that knows them all.
void registerGameComponents(eng::ComponentRegistry& r) {
  registerScreensComponents(r);
}
