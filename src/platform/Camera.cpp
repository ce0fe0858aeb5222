/*
 * Converts between screen pixels and world units by way of a fraction of the view measured from
 * its centre.
 */
#include "platform/Camera.h"

#include <algorithm>

namespace eng {

// With the default camera and screen, pixel (1200, 800) at distance 10 gives (4.8, 3.2, 0).
Vec3 Camera::screenToWorld(Vec3 p, const Screen& s) const {
  const float u = p.x / static_cast<float>(s.width) - 0.5f;
  const float v = p.y / static_cast<float>(s.height) - 0.5f;
  return {position.x + u * worldWidth(), position.y + v * worldHeight(), position.z + p.z};
}

Vec2 Camera::worldToScreen(Vec3 w, const Screen& s) const {
  const float u = (w.x - position.x) / worldWidth() + 0.5f;
  const float v = (w.y - position.y) / worldHeight() + 0.5f;
  return {u * static_cast<float>(s.width), v * static_cast<float>(s.height)};
}

// A marginX of 120 on a width of 1200 widens the half width from 4.8 to 5.76.
Vec2 Camera::visibleHalfSize(const Screen& s) const {
  const float w = static_cast<float>(s.width + 2 * s.marginX) / static_cast<float>(std::max(s.width, 1));
  const float h = static_cast<float>(s.height + 2 * s.marginY) / static_cast<float>(std::max(s.height, 1));
  return {worldWidth() * w / 2, worldHeight() * h / 2};
}

}  // namespace eng
