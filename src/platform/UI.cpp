/*
 * Ties the settings of the slider, text and raw image to field names, and turns alignment words
 * into TextAlign.
 */
#include "platform/UI.h"

#include <algorithm>

#include "platform/Fields.h"

namespace eng {

// Stands ahead of ENG_REFLECT(Text), as a specialization must precede the first use that would
// instantiate it. Case matters: "Left" is an error.
template <>
struct FieldTraits<TextAlign> {
  static void read(TextAlign& out, const nlohmann::json& j, FieldReader&) {
    if (j == "left") out = TextAlign::Left;
    else if (j == "center") out = TextAlign::Center;
    else if (j == "right") out = TextAlign::Right;
    else fieldError("expected \"left\", \"center\" or \"right\"");
  }
};


ENG_REFLECT(Slider) {
  r.field("minValue", &Slider::minValue);
  r.field("maxValue", &Slider::maxValue);
  r.field("size", &Slider::size);
  r.field("fill", &Slider::fill);
  r.field("background", &Slider::background);
  r.field("sortingOrder", &Slider::sortingOrder);
}

// std::clamp needs minValue <= maxValue. The limits apply only here, so changing them later leaves
// value_ alone; with 0 and 1, 1.5 becomes 1.
void Slider::setValue(float v) { value_ = std::clamp(v, minValue, maxValue); }

ENG_REFLECT(Text) {
  r.field("text", &Text::text);
  r.field("key", &Text::key);
  r.field("fontSize", &Text::fontSize);
  r.field("color", &Text::color);
  r.field("align", &Text::align);
  r.field("size", &Text::size);
  r.field("bold", &Text::bold);
  r.field("sortingOrder", &Text::sortingOrder);
}

ENG_REFLECT(RawImage) {
  r.field("texture", &RawImage::texture);
  r.field("color", &RawImage::color);
  r.field("size", &RawImage::size);
  r.field("sortingOrder", &RawImage::sortingOrder);
}

}  // namespace eng
