#pragma once
// Vector types shared by the engine and the game. Angles at the API are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colour with alpha, each channel 0..1.
using Color = glm::vec4;
inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};

// Rotation from Euler angles in degrees, applied about z, then x, then y (the order that keeps a 2D
// rotation about z independent of the other two).
Quat quatFromEuler(Vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// An angle in degrees brought into [0, 360).
float wrapAngle(float degrees);

}  // namespace eng
