/*
 * Passes on the base class's reflected `img` and `FadeImage` unchanged.
 */
#include "kit/ImageFadeOut.h"

#include "platform/Fields.h"

ENG_REFLECT(ImageFadeOut) { r.base<ImageFadeInOut>(); }
