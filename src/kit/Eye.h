#pragma once
// A pupil that leans up to 0.1 units from its rest position towards the finger.
#include "platform/Component.h"
#include "platform/Math.h"

class Eye : public eng::Component {
  ENG_COMPONENT(Eye)
 public:
  eng::Vec3 lensOriginalPlace{0.f};  // local position when it started

  void start() override;
  void update() override;
};
