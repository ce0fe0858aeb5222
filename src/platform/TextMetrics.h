#pragma once
// How large a text is drawn, without a font library: the fonts' advance widths are tabled, so headless
// runs (tests, reports) know a text's box as the window draws it, to within kerning.
#include "platform/Math.h"

namespace eng {

class Text;

// The drawn size of the text's image in its own units: the widest line (or the wrap width when it
// wraps onto several lines) by the lines' height.
Vec2 textExtent(const Text& t);
// Where the image's left edge lies on the object's x axis for an image `width` wide, by alignment.
float textLeft(const Text& t, float width);

}  // namespace eng
