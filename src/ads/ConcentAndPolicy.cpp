/*
 * Decides at start whether to ask for consent or to start the ads at once, and passes a later
 * answer on to the ad manager. start() looks only at whether ConsentSet exists, so the 0 from
 * Decline counts as an answer just like the 1 from Accept.
 */
#include "ads/ConcentAndPolicy.h"

#include "ads/MobAdsNetwork.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Prefs.h"

ENG_REFLECT(ConcentAndPolicy) {
  r.field("consentPanel", &ConcentAndPolicy::consentPanel);
  r.field("privacyPanel", &ConcentAndPolicy::privacyPanel);
  r.method("Accept", &ConcentAndPolicy::Accept);
  r.method("Decline", &ConcentAndPolicy::Decline);
  r.method("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy);
  r.method("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}

namespace {

void startAds() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}

void setShown(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void ConcentAndPolicy::start() {
  if (engine().prefs().hasKey("ConsentSet")) {
    startAds();
    setShown(consentPanel, false);
  } else {
    setShown(consentPanel, true);
  }
}

void ConcentAndPolicy::answer(int consent) {
  // Once stored, the key makes the next start() skip the question.
  engine().prefs().setInt("ConsentSet", consent);
  setShown(consentPanel, false);
  startAds();
}

void ConcentAndPolicy::Accept() { answer(1); }
void ConcentAndPolicy::Decline() { answer(0); }
void ConcentAndPolicy::ShowPrivacy() { setShown(privacyPanel, true); }
void ConcentAndPolicy::PrivacyOkay() { setShown(privacyPanel, false); }
