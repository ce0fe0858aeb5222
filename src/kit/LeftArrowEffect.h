#pragma once
// The nudge of a "next" arrow: 0.2 to the right and back, every half second, forever.
#include "platform/Component.h"

class LeftArrowEffect : public eng::Component {
  ENG_COMPONENT(LeftArrowEffect)
 public:
  void start() override;
};
