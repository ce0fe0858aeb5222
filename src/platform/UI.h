#pragma once
// The few UI pieces the game needs: a slider (the loading bar), text, and a raw image. They are drawn
// in the world like sprites, centred on their object, `size` world units large.
#include <string>

#include "platform/Component.h"
#include "platform/DrawHandle.h"
#include "platform/Math.h"

namespace eng {

class Slider final : public Component {
  ENG_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1;
  Vec2 size{4.f, 0.3f};
  std::string fill = "ui/bar_fill";
  std::string background = "ui/bar_back";
  int sortingOrder = 10;
  mutable DrawHandle drawnFill, drawnBackground;  // the back end's

  float value() const { return value_; }
  // Clamped to [minValue, maxValue].
  void setValue(float v);

 private:
  float value_ = 0;
};

enum class TextAlign { Left, Center, Right };

class Text final : public Component {
  ENG_COMPONENT(Text)
 public:
  std::string text;
  // Where `text` comes from in the player's language (Texts); empty: `text` is shown as it is.
  std::string key;
  float fontSize = 0.4f;  // world units, cap height about 0.7 of it
  Color color{0.17f, 0.18f, 0.26f, 1.f};
  TextAlign align = TextAlign::Center;
  // The box the text is laid out in: it wraps at the width (x) when not 0; the height (y) is what
  // its lines may fill, in every language.
  Vec2 size{0.f};
  bool bold = false;
  int sortingOrder = 20;
  mutable DrawHandle drawn;  // the back end's
};

class RawImage final : public Component {
  ENG_COMPONENT(RawImage)
 public:
  std::string texture;  // resource path
  Color color = kWhite;
  Vec2 size{1.f, 1.f};
  int sortingOrder = 20;
  mutable DrawHandle drawn;  // the back end's
};

}  // namespace eng
