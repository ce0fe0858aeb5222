#pragma once
// The consent panel: a stored answer, whichever it is, starts the ad manager; without one the panel
// asks. Declining only records the answer: ads are served either way.
#include "platform/Component.h"
#include "platform/Ref.h"

class ConcentAndPolicy : public eng::Component {
  ENG_COMPONENT(ConcentAndPolicy)
 public:
  eng::Ref<eng::GameObject> consentPanel;
  eng::Ref<eng::GameObject> privacyPanel;

  void start() override;
  void Accept();
  void Decline();
  void ShowPrivacy();
  void PrivacyOkay();

 private:
  void answer(int consent);
};
