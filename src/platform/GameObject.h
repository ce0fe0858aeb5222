#pragma once
// Named scene objects with a transform and an ordered list of components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class Engine;
class GameObject;

class Transform {
 public:
  Vec3 localPosition{0.f};
  Quat localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale{1.f};

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Re-parent; with worldPositionStays the world position, rotation and scale are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);

  Mat4 localMatrix() const;
  Mat4 localToWorld() const;
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation = quatFromEuler(degrees); }
  Vec3 lossyScale() const;
  Vec3 transformPoint(Vec3 local) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  GameObject* owner_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  Transform transform;

  Engine& engine() const { return *engine_; }
  std::uint64_t id() const { return id_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);
  bool destroyed() const { return destroyed_; }
  // Part of the running scene (false while a scene file is still being built).
  bool live() const { return live_; }
  bool keptAcrossLoads() const { return keepAcrossLoads_; }

  // Components in the order they were added; removed ones are skipped by every accessor.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->removed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->removed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // First T on this object or below it (active or not), in scene order.
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (Transform* ch : transform.children())
      if (auto* t = ch->gameObject().getComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T& addComponent() {
    return static_cast<T&>(addComponent(T::staticType()));
  }
  // Adds and wakes a component of a registered type (its awake runs now if the object is active).
  Component& addComponent(const TypeInfo& type);
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named method on every component that has it; the others ignore the message.
  void sendMessage(std::string_view method);
  void sendMessage(std::string_view method, int value);
  void sendMessage(std::string_view method, GameObject& value);

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneBuilder;
  Component& attach(std::unique_ptr<Component> c, bool wake);
  void propagateActive(bool wasActive);

  Engine* engine_;
  std::uint64_t id_;
  bool active_ = true;
  bool destroyed_ = false;
  bool keepAcrossLoads_ = false;
  bool live_ = false;
  bool ticks_ = false;  // holds (or held) a component whose start or update does something
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace eng
