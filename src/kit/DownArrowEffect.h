#pragma once
// Bobs 0.2 down from where it starts and back, forever.
#include "platform/Component.h"

class DownArrowEffect : public eng::Component {
  ENG_COMPONENT(DownArrowEffect)
 public:
  void start() override;
};
