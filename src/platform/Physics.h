#pragma once
// 2D trigger physics over box colliders. A collider's world shape is its box carried through the full
// 3D transform and projected on the screen plane, so a box spinning about y narrows. A pair reports
// trigger contacts when at least one collider is a trigger and at least one of the two objects (or an
// ancestor) has a rigid body. Rigid bodies never move anything.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class BoxCollider : public Component {
  ENG_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.f, 1.f, 0.2f};  // local units; z is the depth used by ray casts
  Vec3 center{0.f};
  bool isTrigger = false;
  // A collider added without a size fits its object's sprite (if any) when it wakes.
  bool fitToSprite = true;

  void awake() override;
  // World corners of the box face projected on the screen plane, counter-clockwise.
  std::array<Vec2, 4> worldQuad() const;
  // World z of the face nearest the camera.
  float nearDepth() const;
  bool containsPoint(Vec2 world) const;
  std::uint64_t serial() const { return serial_; }

 private:
  std::uint64_t serial_ = 0;
};

class RigidBody : public Component {
  ENG_COMPONENT(RigidBody)
 public:
  bool isKinematic = true;
  float gravityScale = 0;
};

struct RayHit {
  BoxCollider* collider;
  float distance;  // from the camera plane to the collider's near face
};

class Engine;
class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}

  // One fixed step: compute overlaps of eligible pairs and deliver enter, then stay, then exit.
  void fixedStep();
  // Every enabled collider of an active object under the world point, nearest first.
  std::vector<RayHit> raycastAll(Vec2 worldPoint) const;
  // End of frame: forget contacts of destroyed colliders (their exits were delivered already).
  void forgetDestroyed();
  // Called by colliders that are disabled or removed: exits go out on the next fixed step.
  static bool overlaps(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b);

  std::size_t contactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    BoxCollider* a;  // lower serial first
    BoxCollider* b;
    std::uint64_t sa, sb;
  };
  Engine& engine_;
  std::vector<Contact> contacts_;
};

}  // namespace eng
