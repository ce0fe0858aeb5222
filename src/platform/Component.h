#pragma once
// Base of every behaviour attached to a GameObject.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Reflect.h"
#include "platform/Sequence.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class BoxCollider;
class PartBase;

class Component {
 public:
  virtual ~Component() = default;
  virtual const TypeInfo& type() const = 0;

  GameObject& gameObject() const { return *object_; }
  // Unique among the objects and components of its engine, given when the component is attached.
  std::uint64_t id() const { return id_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an active object, and not removed.
  bool isActiveAndEnabled() const;
  // Removed from its object (or its object destroyed); the memory lives until the end of the frame.
  bool removed() const { return removed_; }

  // Lifecycle, called by the engine.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Pointer routed to this object's collider: press, every held frame, release.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}

  // Trigger contacts of this object's colliders (or of colliders below its rigid body).
  virtual void onTriggerEnter(BoxCollider&) {}
  virtual void onTriggerStay(BoxCollider&) {}
  virtual void onTriggerExit(BoxCollider&) {}

  // Conveniences used all over the game code.
  GameObject* find(std::string_view name) const;
  template <class T>
  T* getComponent() const;
  void startSequence(Sequence seq);
  void stopAllSequences();
  void invoke(std::string_view method, float delaySeconds);
  void cancelInvoke();

  // The scene objects it declares as parts (platform/Part.h), in declaration order.
  const std::vector<PartBase*>& parts() const { return parts_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  friend class PartBase;
  GameObject* object_ = nullptr;
  std::vector<PartBase*> parts_;
  std::uint64_t id_ = 0;
  bool enabled_ = true;
  bool removed_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // onEnable delivered, onDisable owed
};

}  // namespace eng
