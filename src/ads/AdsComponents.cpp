/*
 * Registers the ad manager and the four components around it in the registry the caller passes in.
 */
#include "ads/AdsComponents.h"

#include "ads/AdsCallingScript.h"
#include "ads/ConcentAndPolicy.h"
#include "ads/MobAdsNetwork.h"
#include "ads/OpenAppDemoScript.h"
#include "ads/RewardedVideo.h"
#include "platform/Reflect.h"

void registerAdsComponents(eng::ComponentRegistry& r) {
  r.add<MobAdsNetwork>();
  r.add<ConcentAndPolicy>();
  r.add<AdsCallingScript>();
  r.add<OpenAppDemoScript>();
  r.add<RewardedVideo>();
}
