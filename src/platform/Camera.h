#pragma once
// The main camera: orthographic, looking along +z from z = -10. The view shows 2 * orthographicSize
// world units vertically and aspect times that horizontally.
#include "platform/Math.h"

namespace eng {

struct Screen {
  int width = 1200;   // pixels of the game's view, the safe area that every window shows whole
  int height = 800;
  // A window wider or taller than the view is filled around it: the picture reaches this many pixels
  // past the view on the left and right, and below and above. 0 where the view is all there is.
  int marginX = 0;
  int marginY = 0;
};

// The widest and the tallest picture a window shows around the view (2560 x 1080 and 4:3 screens are
// filled; beyond these the backdrops end, and bars frame the picture).
inline constexpr float kWidestAspect = 2.4f;
inline constexpr float kTallestAspect = 4.f / 3.f;

struct Camera {
  Vec3 position{0.f, 0.f, -10.f};
  float orthographicSize = 3.2f;
  float aspect = 1.5f;

  float worldHeight() const { return 2.f * orthographicSize; }
  float worldWidth() const { return worldHeight() * aspect; }
  // Screen pixel (origin bottom left) to world point; z of `screen` is the distance from the camera.
  Vec3 screenToWorld(Vec3 screen, const Screen& s) const;
  Vec2 worldToScreen(Vec3 world, const Screen& s) const;
  // Half the world units the whole picture shows across and up, the view's margins included.
  Vec2 visibleHalfSize(const Screen& s) const;
};

}  // namespace eng
