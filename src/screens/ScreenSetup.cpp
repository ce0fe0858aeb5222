/*
 * Sets the view and orientation by overwriting engine fields, so repeating a call changes nothing,
 * and hands out the ad manager's instance pointer, which callers test for null.
 */
#include "screens/ScreenSetup.h"

#include "ads/MobAdsNetwork.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Services.h"

ENG_REFLECT(HoldLandscape) {}

void HoldLandscape::update() { screens::keepLandscape(engine()); }

namespace screens {

void setGameAspect(eng::Engine& e) { e.camera().aspect = 1.5f; }

void keepLandscape(eng::Engine& e) { e.services().orientation = eng::ScreenOrientation::LandscapeLeft; }

MobAdsNetwork* adManager() { return MobAdsNetwork::instance; }

void openRepair(eng::Component& controller, Banner banner) {
  eng::Engine& e = controller.engine();
  setGameAspect(e);
  keepLandscape(e);  // this frame too: the component's first update comes with the next
  // Placed on the controller's own object, so the controller needs no update() of its own for
  // this.
  controller.gameObject().addComponent<HoldLandscape>();
  if (banner == Banner::Shown)
    if (MobAdsNetwork* ads = adManager()) ads->ShowBanner();
}

}  // namespace screens
