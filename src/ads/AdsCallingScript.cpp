/*
 * Forwards the buttons of a panel to the ad manager and counts how rewarded ads end. Ad requests
 * go through MobAdsNetwork::instance and are dropped while there is no manager. InitializeAds
 * writes 0 into both labels, and ShowRewardedAd hands over two callbacks that raise a counter and
 * refresh its label.
 */
#include "ads/AdsCallingScript.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/UI.h"

ENG_REFLECT(AdsCallingScript) {
  r.field("success", &AdsCallingScript::success);
  r.field("fails", &AdsCallingScript::fails);
  r.field("successCount", &AdsCallingScript::successCount);
  r.field("failCOunt", &AdsCallingScript::failCOunt);
  r.method("InitializeAds", &AdsCallingScript::InitializeAds);
  r.method("ShowIntersitial", &AdsCallingScript::ShowIntersitial);
  r.method("ShowBanner", &AdsCallingScript::ShowBanner);
  r.method("HideBanner", &AdsCallingScript::HideBanner);
  r.method("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd);
}

namespace {

// The number is worked out before the null check, so ++success still counts when no label is set.
void show(eng::Text* t, int n) {
  if (t) t->text = std::to_string(n);
}

}  // namespace

void AdsCallingScript::InitializeAds() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
  show(successCount, 0);
  show(failCOunt, 0);
}

void AdsCallingScript::ShowIntersitial() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowBanner();
}

void AdsCallingScript::HideBanner() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
  if (!MobAdsNetwork::instance) return;
  MobAdsNetwork::instance->ShowRewardedAd(life_.bind([this] { show(successCount, ++success); }),
                                          life_.bind([this] { show(failCOunt, ++fails); }));
}
