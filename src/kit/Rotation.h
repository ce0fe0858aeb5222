#pragma once
// Tilts +5 degrees, then turns clockwise at 20 degrees per second towards -15000 degrees.
#include "platform/Component.h"

class Rotation : public eng::Component {
  ENG_COMPONENT(Rotation)
 public:
  void start() override;
};
