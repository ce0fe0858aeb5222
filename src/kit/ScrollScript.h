#pragma once
// Moves its object steadily along its own axes: with the defaults 3 units per second to the left.
#include "platform/Component.h"
#include "platform/Math.h"

class ScrollScript : public eng::Component {
  ENG_COMPONENT(ScrollScript)
 public:
  eng::Vec2 speed{3.f, 0.f};
  eng::Vec2 direction{-1.f, 0.f};

  void update() override;
};
