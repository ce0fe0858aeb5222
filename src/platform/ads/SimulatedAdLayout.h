#pragma once
// Where the simulated ads sit. They are laid out in a design space centred on the camera, 3.2 units
// from the centre to the top edge of the game's view, and scaled with the camera's size. Like a phone's
// ad views they keep to the real screen's edges: on a window wider or taller than the view, the
// picture's edges (`half`, the picture's half size in design units).
#include "platform/Math.h"

namespace eng::adlayout {

inline constexpr float kHalfHeight = 3.2f;
inline constexpr float kBannerHeight = 0.6f;
inline constexpr float kCloseHalf = 0.42f;  // half the close button's hit square
inline constexpr int kBannerOrder = 1000;
inline constexpr int kCardOrder = 1100;

// The card's close button: at the top right of the screen, below the banner strip (which may be up at
// the same time) with a gap, whatever the screen's shape.
inline Vec2 closeButtonAt(Vec2 half) { return {half.x - 0.6f, half.y - kBannerHeight - kCloseHalf - 0.12f}; }

}  // namespace eng::adlayout
