/*
 * Places objects in a parent-child tree, switches them on and off and passes named messages to
 * their components. World position, rotation and scale are computed on demand by walking up the
 * parents, so nothing needs refreshing after a local value changes. Activity is derived the same
 * way: code that changes it reads the old state first, makes the change, then has propagateActive
 * compare the two and notify the subtree. The engine holds the shared root list, the id map and
 * the flag that marks the structure as changed.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"

namespace eng {

// ---- Transform -----------------------------------------------------------------------------------

Mat4 Transform::localMatrix() const {
  // translate * rotate * scale, written out: the rotation's columns scaled, the position last.
  const glm::mat3 r = glm::mat3_cast(localRotation);
  return Mat4(Vec4(r[0] * localScale.x, 0.f), Vec4(r[1] * localScale.y, 0.f), Vec4(r[2] * localScale.z, 0.f),
              Vec4(localPosition, 1.f));
}

Mat4 Transform::localToWorld() const {
  return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }

void Transform::setPosition(Vec3 world) {
  // The inverse of the parent's matrix takes the world point into the parent's space: under a
  // parent at (10, 0, 0) with no turn or scale, world x 12 is stored as 2.
  localPosition = parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * Vec4(world, 1.f)) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::setRotation(Quat world) {
  // Normalised so that rounding in the product does not build up in the stored rotation.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// Scales are multiplied axis by axis and rotations are ignored, so under a turned parent with
// uneven scale the result is only approximate.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  for (Transform* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a cycle
  // World values and activity are read while the old parent is still linked; once parent_ changes
  // they would describe the new place.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  Engine& e = owner_->engine();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    auto& r = e.roots_;
    r.erase(std::remove(r.begin(), r.end(), owner_), r.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  else e.roots_.push_back(owner_);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    const Vec3 ps = p ? p->lossyScale() : Vec3(1.f);
    // World scale 6 under a parent scale of 2 stores 3. An axis where the parent's scale is 0
    // cannot be divided, so it stores the world value.
    localScale = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  e.structureDirty_ = true;
  owner_->propagateActive(wasActive);
}

// ---- GameObject ----------------------------------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine), id_(engine.nextId_++) {
  transform.owner_ = this;
  engine.byId_.emplace(id_, this);
}

GameObject::~GameObject() { engine_->byId_.erase(id_); }

bool GameObject::activeInHierarchy() const {
  if (destroyed_ || !active_) return false;
  return !transform.parent_ || transform.parent_->owner_->activeInHierarchy();
}

void GameObject::setActive(bool on) {
  if (active_ == on || destroyed_) return;
  const bool was = activeInHierarchy();
  active_ = on;
  propagateActive(was);
}

// Delivers awake / onEnable or onDisable to this subtree after its active-in-hierarchy state changed.
void GameObject::propagateActive(bool wasActive) {
  const bool now = activeInHierarchy();
  if (live_ && now != wasActive) {
    if (now) {
      for (std::size_t i = 0; i < components_.size(); ++i) engine_->componentWake(*components_[i]);
    } else {
      for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.removed_ && c.enableNotified_) {
          // Cleared before the call, so a handler that leads back here does not get onDisable
          // twice.
          c.enableNotified_ = false;
          c.onDisable();
        }
      }
    }
  }
  for (std::size_t i = 0; i < transform.children_.size(); ++i) {
    GameObject& ch = *transform.children_[i]->owner_;
    if (!ch.active_) continue;  // its state does not follow the parent
    ch.propagateActive(wasActive && ch.active_);
  }
}

Component& GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created");
  return attach(type.create(), live_);
}

// Owner and id are set before the component is woken, so awake can already use them. The id comes
// from the same counter as object ids.
Component& GameObject::attach(std::unique_ptr<Component> c, bool wake) {
  c->object_ = this;
  c->id_ = engine_->nextId_++;
  if (c->type().ticks && !ticks_) {
    ticks_ = true;
    engine_->structureDirty_ = true;  // it joins the update pass from the next frame
  }
  Component& ref = *c;
  components_.push_back(std::move(c));
  // With wake false, or on an inactive object, the component is only stored; propagateActive wakes
  // it when a live object becomes active.
  if (wake && activeInHierarchy()) engine_->componentWake(ref);
  return ref;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->removed() && c->type().name == typeName) return c.get();
  return nullptr;
}

namespace {
// `call` returns whether the component's method took the message. A message nobody takes is a
// misspelt step or a target without its controller: logged, never silent.
template <class Call>
void deliver(GameObject& o, std::string_view method, Call&& call) {
  bool taken = false;
  // Index loop: a handler may add components to this object.
  for (std::size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (c.removed()) continue;
    if (const MethodInfo* m = c.type().method(method)) taken |= call(c, *m);
  }
  // The view is read again after the handlers have run, so the caller's text must outlive them.
  if (!taken) o.engine().log().warning("message \"" + std::string(method) + "\" to \"" + o.name + "\": no component has that step");
}
}  // namespace

void GameObject::sendMessage(std::string_view method) {
  deliver(*this, method, [](Component& c, const MethodInfo& m) {
    // A method that exists only in a form with an argument does not count as taken, so a plain
    // message to it can end in the warning.
    if (!m.call0) return false;
    m.call0(c);
    return true;
  });
}

void GameObject::sendMessage(std::string_view method, int value) {
  deliver(*this, method, [value](Component& c, const MethodInfo& m) {
    if (m.callInt) m.callInt(c, value);
    else if (m.call0) m.call0(c);  // a step that takes no number still answers a numbered button
    else return false;
    return true;
  });
}

void GameObject::sendMessage(std::string_view method, GameObject& value) {
  deliver(*this, method, [&value](Component& c, const MethodInfo& m) {
    if (m.callObject) m.callObject(c, value);
    else if (m.call0) m.call0(c);
    else return false;
    return true;
  });
}

}  // namespace eng
