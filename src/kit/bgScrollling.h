#pragma once
// A scrolling background: moves the texture of its sprite's shared material by `speed` texture widths
// per second, and starts the scene's "collision" and "partical1" particles. Disabling it puts back the
// offset it found, for every user of the material.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"
#include "platform/Math.h"

class bgScrollling : public eng::Component {
  ENG_COMPONENT(bgScrollling)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

  float speed = 0;
  eng::Vec2 savedOffset{0.f};

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  bool saved_ = false;
};
