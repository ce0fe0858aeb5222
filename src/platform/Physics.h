#pragma once
// 2D trigger physics over box colliders. A collider's world shape is its box carried through the full
// 3D transform and projected on the screen plane, so a box spinning about y narrows. A pair reports
// trigger contacts when at least one collider is a trigger and at least one of the two objects (or an
// ancestor) has a rigid body. Rigid bodies never move anything.
//
// Decisions:
// - Shapes are closed: quads that only touch along an edge or at a corner overlap.
// - A box seen edge-on (spun 90 degrees about x or y) is a segment; it still touches what it crosses.
// - A collider belongs to the nearest enabled rigid body on its object or above it. Two colliders of
//   the same body never report a contact with each other (a tool and its own tip).
// - Contacts that lose a removed collider end at the next fixed step of the same frame, or else at the
//   end of the frame, before the memory goes; either way the survivor hears its exit exactly once.
// - A collider whose world shape is not finite (a NaN or infinite transform) touches nothing.
//
// Cost of a step: the colliders plus the pairs that can report. Only colliders that have a possible
// partner are shaped (a field of plain colliders with no body near costs one look each), and the
// broad phase is a uniform grid of cells twice the median collider's size, hashed, so that a sparse
// field tests nothing and a crowded one tests the pairs of shared cells that can report.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class GameObject;
class RigidBody;

class BoxCollider final : public Component {
  ENG_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.f, 1.f, 0.2f};  // local units; z is the depth used by ray casts
  Vec3 center{0.f};
  bool isTrigger = false;
  // A collider added without a size fits its object's sprite (if any) when it wakes. Code that gives a
  // size before the collider wakes (an inactive object) clears this flag.
  bool fitToSprite = true;

  void awake() override;
  void onDestroy() override;
  // World corners of the box's middle face projected on the screen plane, in order around the face.
  std::array<Vec2, 4> worldQuad() const;
  // Smallest world z of the eight box corners: the face nearest the camera.
  float nearDepth() const;
  bool containsPoint(Vec2 world) const;
  std::uint64_t serial() const { return serial_; }
  // The enabled rigid body this collider belongs to: on its object or the nearest ancestor; null if none.
  RigidBody* attachedBody() const;

 private:
  friend class Physics;
  std::uint64_t serial_ = 0;  // creation order, assigned when it wakes; orders contact delivery
  std::size_t slot_ = kNoSlot;  // place in the physics' list of colliders while awake
  static constexpr std::size_t kNoSlot = ~std::size_t{0};
};

class RigidBody final : public Component {
  ENG_COMPONENT(RigidBody)
 public:
  bool isKinematic = true;
  float gravityScale = 0;

  void awake() override;
  void onDestroy() override;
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
  // Every enabled collider of an active object under the world point, nearest first (ties keep scene
  // order).
  std::vector<RayHit> raycastAll(Vec2 worldPoint);
  // End of frame, before removed components are freed: contacts that lost a removed collider end now,
  // with the exit delivered to the survivor if no fixed step did it already.
  void forgetDestroyed();
  // Separating-axis test of two projected boxes (closed shapes; degenerate ones allowed).
  static bool overlaps(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b);

  std::size_t contactCount() const { return contacts_.size(); }
  std::uint64_t issueSerial() { return nextSerial_++; }

 private:
  // Colliders join the list of colliders when they wake and leave it when removed; bodies are counted.
  friend class BoxCollider;
  friend class RigidBody;
  struct Contact {
    BoxCollider* a;  // lower serial first
    BoxCollider* b;
    std::uint64_t sa, sb;
    // Owners of the rigid bodies on an ancestor of a's / b's object when the contact began (they hear
    // the contact too); null when the body sits on the collider's own object or on the other side.
    GameObject* bodyA = nullptr;
    GameObject* bodyB = nullptr;
  };
  using Hook = void (Component::*)(BoxCollider&);
  static bool byKey(const Contact& x, const Contact& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; }

  // What a collider can touch: a trigger with a body touches every collider; a trigger without one
  // touches bodies; a body that is no trigger touches triggers; a plain collider touches only
  // triggers with bodies. In this order, so that each group's partners come at or after it.
  enum Group : std::uint8_t { kTriggerBody, kTrigger, kBody, kPlain, kGroups };
  struct Shape {
    BoxCollider* collider;
    RigidBody* body;
    Group group;
    std::array<Vec2, 4> quad;
    Vec2 lo, hi;  // bounds; empty (lo > hi) for a shape that is not finite
    bool large;   // covers too many cells: kept out of the grid
  };
  // One cell a shape covers; `shape` indexes shapes_.
  struct Cell {
    std::int32_t x, y;
    std::uint32_t shape;
  };

  void addCollider(BoxCollider& c);
  void removeCollider(BoxCollider& c);
  // Fills shapes_ with the colliders that have a possible partner, grouped (kTriggerBody first).
  void gatherShapes();
  void currentOverlaps();
  // Tests shapes_[i] against shapes_[j] and records the contact if they overlap.
  void testPair(std::uint32_t i, std::uint32_t j);
  void deliver(const Contact& c, Hook hook);
  void endContacts(const std::vector<Contact>& ended);
  void callSide(BoxCollider& self, GameObject* owner, BoxCollider& other, Hook hook);
  void callAll(GameObject& o, Hook hook, BoxCollider& other);

  Engine& engine_;
  std::vector<Contact> contacts_;  // sorted by (sa, sb)
  std::vector<BoxCollider*> colliders_;  // every awake collider not removed, in no particular order
  std::size_t bodies_ = 0;               // awake rigid bodies not removed: without one nothing touches
  // Scratch lists reused every step, so that a steady step allocates nothing.
  std::vector<Shape> gathered_, shapes_;
  std::vector<float> extents_;
  std::vector<Cell> cells_, sorted_;
  std::vector<std::uint32_t> bucketStart_;
  std::vector<std::uint32_t> large_;  // shapes covering too many cells: tested against their partners
  std::uint32_t groupStart_[kGroups + 1] = {};
  Vec2 origin_{0.f};
  float cellSize_ = 1.f;
  std::vector<Contact> now_, next_, entered_, stayed_, ended_;
  std::vector<Component*> snapshot_;
  std::vector<GameObject*> objects_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace eng
