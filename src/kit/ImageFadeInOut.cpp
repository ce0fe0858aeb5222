#include "kit/ImageFadeInOut.h"

#include "core/SceneLookup.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"

ENG_REFLECT(ImageFadeInOut) {
  r.field("img", &ImageFadeInOut::img);
  r.method("FadeImage", &ImageFadeInOut::FadeImage);
}

void ImageFadeInOut::start() { startSequence(FadeImage()); }

eng::Sequence ImageFadeInOut::FadeImage() {
  if (!img) {
    game::reportMissing(engine(), "the sprite to fade on \"" + gameObject().name + "\"");
    co_return;
  }
  img->color = eng::Color(1.f, 1.f, 1.f, 0.f);
  // Ends on the first frame past 1 without setting it: the last alpha shown is the last one <= 1.
  for (float value = 0;;) {
    co_await eng::nextFrame;
    value += engine().time().deltaTime;
    if (value > 1) co_return;
    img->color = eng::Color(1.f, 1.f, 1.f, value);
  }
}
