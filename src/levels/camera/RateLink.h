#pragma once
// Sits on the camera level's "rate" button: the button's release opens the store's rating page through
// the ad manager. Without an ad manager (the scene entered directly) nothing happens.
#include "platform/Component.h"

class RateLink : public eng::Component {
  ENG_COMPONENT(RateLink)
 public:
  void RateUs();
};
