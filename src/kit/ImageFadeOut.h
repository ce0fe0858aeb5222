#pragma once
// Despite its name it fades its sprite in, exactly as ImageFadeInOut does; scenes use both names.
#include "kit/ImageFadeInOut.h"

class ImageFadeOut : public ImageFadeInOut {
  ENG_COMPONENT(ImageFadeOut)
};
