#pragma once
// A socket of the wiring panel. A wire end of the socket's own colour (the same tag) that touches it
// is connected: it leaves the player's hand and stays where it touched, the socket takes no other
// wire, and the socket's connected wire (its child 0) fades in and moves under "fixedWires", which
// the Fridge controller counts. A wire end of another colour only leaves the contact line in the log.
#include "platform/Component.h"
#include "platform/Part.h"

class fridgewire_col : public eng::Component {
  ENG_COMPONENT(fridgewire_col)
 public:
  void onTriggerEnter(eng::BoxCollider& other) override;

 private:
  eng::Part<eng::GameObject> wireArrow{this, "arrw1"};
  eng::Part<eng::GameObject> joined{this, "fixedWires"};
};
