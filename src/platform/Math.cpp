#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat quatFromEuler(Vec3 d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
  const Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
  const Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
  return qy * qx * qz;
}

float wrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 360.f) a -= 360.f;
  // Values a hair below 360 read as 0 so that a turn back to zero does not report 359.99994.
  if (360.f - a < 1e-4f) a = 0;
  return a;
}

Vec3 eulerFromQuat(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const Mat4 m = glm::mat4_cast(q);
  // Matrix of R = Ry * Rx * Rz; column-major m[col][row].
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(std::clamp(sx, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the z turn into y.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapAngle(glm::degrees(x)), wrapAngle(glm::degrees(y)), wrapAngle(glm::degrees(z))};
}

}  // namespace eng
