#pragma once
// Fades a sprite in over about one second when the object starts.
#include "platform/Component.h"

namespace eng {
class SpriteRenderer;
}

class ImageFadeInOut : public eng::Component {
  ENG_COMPONENT(ImageFadeInOut)
 public:
  eng::SpriteRenderer* img = nullptr;  // the sprite to fade

  void start() override;
  eng::Sequence FadeImage();
};
