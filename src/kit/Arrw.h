#pragma once
// Pulses between full and 90 % size, forever.
#include "platform/Component.h"

class Arrw : public eng::Component {
  ENG_COMPONENT(Arrw)
 public:
  void start() override;
};
