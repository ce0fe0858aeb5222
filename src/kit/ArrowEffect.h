#pragma once
// Narrows to 98 % of its width and back, forever.
#include "platform/Component.h"

class ArrowEffect : public eng::Component {
  ENG_COMPONENT(ArrowEffect)
 public:
  void start() override;
};
