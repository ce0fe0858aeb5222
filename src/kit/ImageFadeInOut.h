#pragma once
// Fades a sprite in over about one second when the object starts.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class SpriteRenderer;
}

class ImageFadeInOut : public eng::Component {
  ENG_COMPONENT(ImageFadeInOut)
 public:
  eng::Ref<eng::SpriteRenderer> img;  // the sprite to fade

  void start() override;
  eng::Sequence FadeImage();
};
