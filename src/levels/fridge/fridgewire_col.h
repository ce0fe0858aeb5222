#pragma once
// A socket of the wiring panel. A wire end of the socket's own colour (the same tag) that touches it
// is connected: it leaves the player's hand and stays where it touched, the socket takes no other
// wire, and the socket's connected wire (its child 0) fades in and moves under "fixedWires", which
// the Fridge controller counts. A wire end of another colour only leaves the contact line in the log.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"

class fridgewire_col : public eng::Component {
  ENG_COMPONENT(fridgewire_col)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();
  void onTriggerEnter(eng::BoxCollider& other) override;
};
