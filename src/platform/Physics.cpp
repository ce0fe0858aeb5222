#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"

namespace eng {

ENG_REFLECT(BoxCollider) {
  r.field("size", &BoxCollider::size);
  r.field("center", &BoxCollider::center);
  r.field("isTrigger", &BoxCollider::isTrigger);
}
ENG_REFLECT(RigidBody) {
  r.field("isKinematic", &RigidBody::isKinematic);
  r.field("gravityScale", &RigidBody::gravityScale);
}

// ---- BoxCollider -----------------------------------------------------------------------------------

void BoxCollider::awake() {
  if (!serial_) serial_ = engine().physics().issueSerial();
  if (!fitToSprite) return;
  if (const auto* sprite = getComponent<SpriteRenderer>()) {
    const Vec2 drawn = sprite->drawnSize();
    // A sprite whose image cannot be read leaves the default box rather than a collider of no size.
    if (drawn.x > 0 && drawn.y > 0) {
      size.x = drawn.x;
      size.y = drawn.y;
    }
  }
}

std::array<Vec2, 4> BoxCollider::worldQuad() const {
  const Mat4 m = transform().localToWorld();
  const Vec2 h = Vec2(size) * 0.5f;
  auto at = [&](float x, float y) { return Vec2(m * Vec4(center.x + x, center.y + y, center.z, 1.f)); };
  return {at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y)};
}

float BoxCollider::nearDepth() const {
  const Mat4 m = transform().localToWorld();
  const Vec3 h = size * 0.5f;
  float nearest = INFINITY;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    nearest = std::min(nearest, (m * Vec4(corner, 1.f)).z);
  }
  return nearest;
}

bool BoxCollider::containsPoint(Vec2 p) const { return Physics::overlaps(worldQuad(), {p, p, p, p}); }

RigidBody* BoxCollider::attachedBody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* body = dynamic_cast<RigidBody*>(c.get()); body && !body->removed() && body->enabled()) return body;
  return nullptr;
}

// ---- Shapes ----------------------------------------------------------------------------------------

namespace {

// Every enabled, non-removed collider of an active object, in scene order. `objects` is scratch.
template <class F>
void forEachCollider(const Engine& e, std::vector<GameObject*>& objects, F&& f) {
  e.allObjects(objects);
  for (GameObject* o : objects) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* box = dynamic_cast<BoxCollider*>(c.get()); box && !box->removed() && box->enabled()) f(*box);
  }
}

struct Interval {
  float lo, hi;
};

Interval project(const std::array<Vec2, 4>& q, Vec2 axis) {
  Interval r{INFINITY, -INFINITY};
  for (const Vec2& p : q) {
    const float d = glm::dot(p, axis);
    r.lo = std::min(r.lo, d);
    r.hi = std::max(r.hi, d);
  }
  return r;
}

// Closed intervals: touching shapes overlap.
bool separatedAlong(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b, Vec2 axis) {
  const Interval ia = project(a, axis), ib = project(b, axis);
  return ia.hi < ib.lo || ib.hi < ia.lo;
}

}  // namespace

bool Physics::overlaps(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
  // The edge normals decide for two boxes. A box seen edge-on is a segment whose short edges have no
  // direction: its long edges still give its normal, and x and y separate the shapes that edge normals
  // cannot tell apart (collinear segments, points). Extra axes never give a wrong answer: any axis with
  // disjoint projections proves the shapes apart.
  for (const auto* q : {&a, &b}) {
    for (int i = 0; i < 4; ++i) {
      const Vec2 e = (*q)[(i + 1) % 4] - (*q)[i];
      if (glm::dot(e, e) < 1e-12f) continue;
      if (separatedAlong(a, b, {-e.y, e.x})) return false;
    }
  }
  return !separatedAlong(a, b, {1.f, 0.f}) && !separatedAlong(a, b, {0.f, 1.f});
}

// ---- Contacts --------------------------------------------------------------------------------------

// Fills now_ with the overlapping eligible pairs, sorted. The lists are members so that a steady
// step allocates nothing.
void Physics::currentOverlaps() {
  std::vector<Shape>& shapes = shapes_;
  shapes.clear();
  forEachCollider(engine_, objects_, [&](BoxCollider& c) {
    if (!c.serial_) c.serial_ = issueSerial();
    Shape s{&c, c.worldQuad(), {}, {}, c.attachedBody()};
    s.lo = s.hi = s.quad[0];
    for (const Vec2& p : s.quad) {
      s.lo = glm::min(s.lo, p);
      s.hi = glm::max(s.hi, p);
    }
    shapes.push_back(s);
  });
  // Sweep along x: only shapes whose x ranges meet are tested further.
  std::sort(shapes.begin(), shapes.end(), [](const Shape& p, const Shape& q) { return p.lo.x < q.lo.x; });
  auto ancestorOwner = [](const Shape& s) -> GameObject* {
    return s.body && &s.body->gameObject() != &s.collider->gameObject() ? &s.body->gameObject() : nullptr;
  };
  std::vector<Contact>& out = now_;
  out.clear();
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape& p = shapes[i];
    for (std::size_t j = i + 1; j < shapes.size() && shapes[j].lo.x <= p.hi.x; ++j) {
      const Shape& q = shapes[j];
      if (!p.collider->isTrigger && !q.collider->isTrigger) continue;
      if (!p.body && !q.body) continue;
      if (p.body == q.body) continue;  // parts of one body do not touch each other
      if (q.lo.y > p.hi.y || p.lo.y > q.hi.y || !overlaps(p.quad, q.quad)) continue;
      const bool pFirst = p.collider->serial_ < q.collider->serial_;
      const Shape& a = pFirst ? p : q;
      const Shape& b = pFirst ? q : p;
      out.push_back({a.collider, b.collider, a.collider->serial_, b.collider->serial_, ancestorOwner(a),
                     ancestorOwner(b)});
    }
  }
  std::sort(out.begin(), out.end(), byKey);
}

void Physics::fixedStep() {
  currentOverlaps();
  const std::vector<Contact>& now = now_;
  std::vector<Contact>& next = next_;
  std::vector<Contact>& entered = entered_;
  std::vector<Contact>& stayed = stayed_;
  std::vector<Contact>& ended = ended_;
  next.clear();
  entered.clear();
  stayed.clear();
  ended.clear();
  std::size_t i = 0, j = 0;
  while (i < contacts_.size() || j < now.size()) {
    if (j == now.size() || (i < contacts_.size() && byKey(contacts_[i], now[j]))) {
      ended.push_back(contacts_[i++]);
    } else if (i == contacts_.size() || byKey(now[j], contacts_[i])) {
      entered.push_back(now[j]);
      next.push_back(now[j++]);
    } else {
      // Keep who heard the enter: the same objects hear the stays and the exit.
      stayed.push_back(contacts_[i]);
      next.push_back(contacts_[i++]);
      ++j;
    }
  }
  contacts_.swap(next);  // the old list becomes next step's scratch
  // Delivered from the scratch lists: callbacks cannot start another fixed step.
  for (const Contact& c : entered) deliver(c, &Component::onTriggerEnter);
  for (const Contact& c : stayed) deliver(c, &Component::onTriggerStay);
  endContacts(ended);
}

void Physics::endContacts(const std::vector<Contact>& ended) {
  for (const Contact& c : ended) deliver(c, &Component::onTriggerExit);
}

// Every enabled, non-removed component of `o`, over a snapshot: a callback may add or remove components,
// destroy objects or switch this one off, so each call re-checks. The snapshot lives at the end of a
// reused list, by index, so a delivery inside a delivery keeps its own part.
void Physics::callAll(GameObject& o, Hook hook, BoxCollider& other) {
  const std::size_t begin = snapshot_.size();
  for (const auto& c : o.components())
    if (!c->removed()) snapshot_.push_back(c.get());
  const std::size_t end = snapshot_.size();
  for (std::size_t i = begin; i < end; ++i) {
    Component* c = snapshot_[i];
    if (!c->removed() && c->enabled() && o.activeInHierarchy()) (c->*hook)(other);
  }
  snapshot_.resize(begin);
}

void Physics::callSide(BoxCollider& self, GameObject* owner, BoxCollider& other, Hook hook) {
  // A removed collider's side hears nothing; neither does an object that is no longer active.
  if (self.removed() || !self.gameObject().activeInHierarchy()) return;
  callAll(self.gameObject(), hook, other);
  if (owner && owner->activeInHierarchy()) callAll(*owner, hook, other);
}

void Physics::deliver(const Contact& c, Hook hook) {
  callSide(*c.a, c.bodyA, *c.b, hook);
  callSide(*c.b, c.bodyB, *c.a, hook);
}

void Physics::forgetDestroyed() {
  // Exit callbacks may remove more colliders: repeat until no contact holds a removed one.
  for (;;) {
    std::vector<Contact>& ended = ended_;
    ended.clear();
    std::erase_if(contacts_, [&](const Contact& c) {
      if (!c.a->removed() && !c.b->removed()) return false;
      ended.push_back(c);
      return true;
    });
    if (ended.empty()) break;
    endContacts(ended);
  }
  // A body owner can go while both colliders stay (re-parented away first); its memory goes now.
  for (Contact& c : contacts_) {
    if (c.bodyA && c.bodyA->destroyed()) c.bodyA = nullptr;
    if (c.bodyB && c.bodyB->destroyed()) c.bodyB = nullptr;
  }
}

// ---- Ray casts -------------------------------------------------------------------------------------

std::vector<RayHit> Physics::raycastAll(Vec2 worldPoint) {
  std::vector<RayHit> hits;
  const float cameraZ = engine_.camera().position.z;
  forEachCollider(engine_, objects_, [&](BoxCollider& c) {
    if (c.containsPoint(worldPoint)) hits.push_back({&c, c.nearDepth() - cameraZ});
  });
  std::stable_sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) { return x.distance < y.distance; });
  return hits;
}

}  // namespace eng
