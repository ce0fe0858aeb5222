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
  engine().physics().addCollider(*this);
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

void BoxCollider::onDestroy() { engine().physics().removeCollider(*this); }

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
  // RigidBody is final: its exact type is the test, cheaper than a cast on every component.
  const TypeInfo& bodyType = RigidBody::staticType();
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (&c->type() == &bodyType && !c->removed() && c->enabled()) return static_cast<RigidBody*>(c.get());
  return nullptr;
}

void RigidBody::awake() { ++engine().physics().bodies_; }
void RigidBody::onDestroy() { --engine().physics().bodies_; }

// ---- Shapes ----------------------------------------------------------------------------------------

namespace {

// Every enabled, non-removed collider of an active object, in scene order. `objects` is scratch.
template <class F>
void forEachCollider(const Engine& e, std::vector<GameObject*>& objects, F&& f) {
  e.allObjects(objects);
  for (GameObject* o : objects) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (&c->type() == &BoxCollider::staticType() && !c->removed() && c->enabled()) f(static_cast<BoxCollider&>(*c));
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

void Physics::addCollider(BoxCollider& c) {
  if (c.slot_ != BoxCollider::kNoSlot) return;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
}

void Physics::removeCollider(BoxCollider& c) {
  if (c.slot_ == BoxCollider::kNoSlot) return;
  BoxCollider* last = colliders_.back();
  colliders_[c.slot_] = last;
  last->slot_ = c.slot_;
  colliders_.pop_back();
  c.slot_ = BoxCollider::kNoSlot;
}

namespace {

// Shapes covering more cells than this are tested against their partners directly.
constexpr int kLargeCells = 64;
// Cells across the field at most, so that cell numbers stay small whatever the shapes' sizes.
constexpr float kMaxCellsAcross = 4096;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::uint32_t bucketOf(std::int32_t x, std::int32_t y, int bits) {
  const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
  return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

}  // namespace

void Physics::gatherShapes() {
  // First the colliders with their groups, then only the groups that have a partner, grouped.
  std::vector<Shape>& all = gathered_;
  all.clear();
  std::uint32_t count[kGroups] = {};
  for (BoxCollider* c : colliders_) {
    if (c->removed() || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
    RigidBody* body = c->attachedBody();
    const Group g = c->isTrigger ? (body ? kTriggerBody : kTrigger) : (body ? kBody : kPlain);
    all.push_back({c, body, g, {}, {}, {}, false});
    ++count[g];
  }
  bool wanted[kGroups];
  wanted[kTriggerBody] = count[kTriggerBody] > 0 && all.size() > 1;
  wanted[kTrigger] = count[kTriggerBody] + count[kBody] > 0;
  wanted[kBody] = count[kTriggerBody] + count[kTrigger] > 0;
  wanted[kPlain] = count[kTriggerBody] > 0;
  groupStart_[0] = 0;
  for (int g = 0; g < kGroups; ++g) groupStart_[g + 1] = groupStart_[g] + (wanted[g] ? count[g] : 0);
  shapes_.resize(groupStart_[kGroups]);
  std::uint32_t at[kGroups];
  std::copy(groupStart_, groupStart_ + kGroups, at);
  for (const Shape& s : all)
    if (wanted[s.group]) shapes_[at[s.group]++] = s;
  for (Shape& s : shapes_) {
    s.quad = s.collider->worldQuad();
    s.lo = s.hi = s.quad[0];
    for (const Vec2& p : s.quad) {
      s.lo = glm::min(s.lo, p);
      s.hi = glm::max(s.hi, p);
    }
    if (!finite(s.lo) || !finite(s.hi)) s.lo = Vec2(INFINITY), s.hi = Vec2(-INFINITY);  // overlaps no box
  }
}

void Physics::testPair(std::uint32_t i, std::uint32_t j) {
  const Shape& p = shapes_[i];
  const Shape& q = shapes_[j];
  if (p.body == q.body) return;  // parts of one body do not touch each other (and two plain ones never meet)
  if (q.lo.x > p.hi.x || p.lo.x > q.hi.x || q.lo.y > p.hi.y || p.lo.y > q.hi.y || !overlaps(p.quad, q.quad)) return;
  auto ancestorOwner = [](const Shape& s) -> GameObject* {
    return s.body && &s.body->gameObject() != &s.collider->gameObject() ? &s.body->gameObject() : nullptr;
  };
  const bool pFirst = p.collider->serial_ < q.collider->serial_;
  const Shape& a = pFirst ? p : q;
  const Shape& b = pFirst ? q : p;
  now_.push_back({a.collider, b.collider, a.collider->serial_, b.collider->serial_, ancestorOwner(a), ancestorOwner(b)});
}

// Fills now_ with the overlapping pairs that can report, sorted. The lists are members so that a steady
// step allocates nothing.
void Physics::currentOverlaps() {
  gatherShapes();
  now_.clear();
  cells_.clear();
  large_.clear();
  extents_.clear();
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (const Shape& s : shapes_) {
    if (!(s.lo.x <= s.hi.x)) continue;
    extents_.push_back(std::max(s.hi.x - s.lo.x, s.hi.y - s.lo.y));
    lo = glm::min(lo, s.lo);
    hi = glm::max(hi, s.hi);
  }
  if (extents_.size() < 2) return;
  // Cells twice the median shape: most shapes cover one to four, and a cell holds a handful.
  auto mid = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
  std::nth_element(extents_.begin(), mid, extents_.end());
  const float span = std::max(hi.x - lo.x, hi.y - lo.y);
  cellSize_ = std::max({2.f * *mid, span / kMaxCellsAcross, 1e-6f});
  origin_ = lo;
  auto cellOf = [&](float v, float origin) {
    return static_cast<std::int32_t>(std::clamp(std::floor((v - origin) / cellSize_), 0.f, kMaxCellsAcross + 1));
  };
  for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
    Shape& s = shapes_[i];
    s.large = false;
    if (!(s.lo.x <= s.hi.x)) continue;
    const std::int32_t x0 = cellOf(s.lo.x, origin_.x), x1 = cellOf(s.hi.x, origin_.x);
    const std::int32_t y0 = cellOf(s.lo.y, origin_.y), y1 = cellOf(s.hi.y, origin_.y);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kLargeCells) {
      s.large = true;
      large_.push_back(i);
      continue;
    }
    for (std::int32_t y = y0; y <= y1; ++y)
      for (std::int32_t x = x0; x <= x1; ++x) cells_.push_back({x, y, i});
  }

  // Cells into hash buckets by a counting sort, which keeps the shapes' group order within a bucket.
  int bits = 4;
  while ((std::size_t{1} << bits) < cells_.size()) ++bits;
  const std::size_t buckets = std::size_t{1} << bits;
  bucketStart_.assign(buckets + 1, 0);
  for (const Cell& c : cells_) ++bucketStart_[bucketOf(c.x, c.y, bits) + 1];
  for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  sorted_.resize(cells_.size());
  for (const Cell& c : cells_) sorted_[bucketStart_[bucketOf(c.x, c.y, bits)]++] = c;
  // bucketStart_[b] is now the end of bucket b.

  auto candidate = [&](const Cell& m, const Cell& n) {
    if (m.x != n.x || m.y != n.y) return;  // another cell in the same bucket
    const Shape& p = shapes_[m.shape];
    const Shape& q = shapes_[n.shape];
    // A pair sharing several cells is tested in the one holding the corner where their bounds meet.
    if (cellOf(std::max(p.lo.x, q.lo.x), origin_.x) != m.x || cellOf(std::max(p.lo.y, q.lo.y), origin_.y) != m.y) return;
    testPair(m.shape, n.shape);
  };
  std::uint32_t begin = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    const std::uint32_t end = bucketStart_[b];
    if (end - begin > 1) {
      // Within the bucket: triggers with bodies, then triggers, then bodies, then plain colliders.
      std::uint32_t triggers = begin, bodies, plain;
      while (triggers < end && shapes_[sorted_[triggers].shape].group == kTriggerBody) ++triggers;
      bodies = triggers;
      while (bodies < end && shapes_[sorted_[bodies].shape].group == kTrigger) ++bodies;
      plain = bodies;
      while (plain < end && shapes_[sorted_[plain].shape].group == kBody) ++plain;
      for (std::uint32_t i = begin; i < triggers; ++i)
        for (std::uint32_t j = i + 1; j < end; ++j) candidate(sorted_[i], sorted_[j]);
      for (std::uint32_t i = triggers; i < bodies; ++i)
        for (std::uint32_t j = bodies; j < plain; ++j) candidate(sorted_[i], sorted_[j]);
    }
    begin = end;
  }

  // Large shapes against every partner; a pair of large ones once.
  for (std::uint32_t i : large_) {
    const Group g = shapes_[i].group;
    auto against = [&](Group partner) {
      for (std::uint32_t j = groupStart_[partner]; j < groupStart_[partner + 1]; ++j)
        if (j != i && !(shapes_[j].large && j < i)) testPair(i, j);
    };
    if (g == kTriggerBody) {
      for (int k = 0; k < kGroups; ++k) against(static_cast<Group>(k));
    } else {
      against(kTriggerBody);
      if (g == kTrigger) against(kBody);
      if (g == kBody) against(kTrigger);
    }
  }
  std::sort(now_.begin(), now_.end(), byKey);
}

void Physics::fixedStep() {
  if (bodies_ == 0 && contacts_.empty()) return;  // no pair can report, and none is left to end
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
