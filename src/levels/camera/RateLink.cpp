/*
 * Exposes RateUs by name through reflection and forwards the call to the ad manager.
 */
#include "levels/camera/RateLink.h"

#include "ads/MobAdsNetwork.h"
#include "platform/Fields.h"
#include "screens/ScreenSetup.h"

ENG_REFLECT(RateLink) { r.method("RateUs", &RateLink::RateUs); }

void RateLink::RateUs() {
  if (MobAdsNetwork* ads = screens::adManager()) ads->RateUs();
}
