#pragma once
// The detector on each socket of the TV's wiring close-up; the socket carries the tag of its wire's
// colour. A wire end of the same colour that enters is connected: the loose wire and its end vanish,
// the connected wire (the loose wire's fourth child) fades in and moves under "fixedWires", where TV
// counts it. An end of another colour stays in the player's hand.
#include "platform/Component.h"
#include "platform/Part.h"

class wire_col : public eng::Component {
  ENG_COMPONENT(wire_col)
 public:
  void onTriggerEnter(eng::BoxCollider& other) override;

 private:
  void connect(eng::GameObject& end);

  eng::Part<eng::GameObject> hand{this, "pointer"};
  eng::Part<eng::GameObject> connected{this, "fixedWires"};
};
