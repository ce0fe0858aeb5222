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
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class GameObject;
class RigidBody;

class BoxCollider : public Component {
  ENG_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.f, 1.f, 0.2f};  // local units; z is the depth used by ray casts
  Vec3 center{0.f};
  bool isTrigger = false;
  // A collider added without a size fits its object's sprite (if any) when it wakes. Code that gives a
  // size before the collider wakes (an inactive object) clears this flag.
  bool fitToSprite = true;

  void awake() override;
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

  struct Shape {
    BoxCollider* collider;
    std::array<Vec2, 4> quad;
    Vec2 lo, hi;  // bounds, for the sweep
    RigidBody* body;
  };

  void currentOverlaps();
  void deliver(const Contact& c, Hook hook);
  void endContacts(const std::vector<Contact>& ended);
  void callSide(BoxCollider& self, GameObject* owner, BoxCollider& other, Hook hook);
  void callAll(GameObject& o, Hook hook, BoxCollider& other);

  Engine& engine_;
  std::vector<Contact> contacts_;  // sorted by (sa, sb)
  // Scratch lists reused every step, so that a steady step allocates nothing.
  std::vector<Shape> shapes_;
  std::vector<Contact> now_, next_, entered_, stayed_, ended_;
  std::vector<Component*> snapshot_;
  std::vector<GameObject*> objects_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace eng
