#pragma once
// The main camera: orthographic, looking along +z from z = -10. The view shows 2 * orthographicSize
// world units vertically and aspect times that horizontally.
#include "platform/Math.h"

namespace eng {

struct Screen {
  int width = 1200;   // pixels of the game's view (the letter-boxed area on a desktop window)
  int height = 800;
};

struct Camera {
  Vec3 position{0.f, 0.f, -10.f};
  float orthographicSize = 3.2f;
  float aspect = 1.5f;

  float worldHeight() const { return 2.f * orthographicSize; }
  float worldWidth() const { return worldHeight() * aspect; }
  // Screen pixel (origin bottom left) to world point; z of `screen` is the distance from the camera.
  Vec3 screenToWorld(Vec3 screen, const Screen& s) const;
  Vec2 worldToScreen(Vec3 world, const Screen& s) const;
};

}  // namespace eng
