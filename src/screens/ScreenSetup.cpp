#include "screens/ScreenSetup.h"

#include "ads/MobAdsNetwork.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace screens {

void setGameAspect(eng::Engine& e) { e.camera().aspect = 1.5f; }

void keepLandscape(eng::Engine& e) { e.services().orientation = eng::ScreenOrientation::LandscapeLeft; }

MobAdsNetwork* adManager() { return MobAdsNetwork::instance; }

}  // namespace screens
