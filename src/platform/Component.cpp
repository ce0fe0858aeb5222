/*
 * Gives components short ways to their object, engine and scheduler, and holds the name lookups of
 * the reflection data. The shortcuts go through object_, so a component must be attached to an
 * object before they are used. Sequences and delayed calls are handed to the scheduler along with
 * the component, which is how they can be stopped per component.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"

namespace eng {

Transform& Component::transform() const { return object_->transform; }
Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive or not yet live object only the flag is stored, with no callback from here.
  if (removed_ || !object_->live() || !object_->activeInHierarchy()) return;
  if (on) {
    engine().componentWake(*this);
  } else if (enableNotified_) {
    // Cleared before the call, so onDisable runs once for an enable that was notified, and not at
    // all without one.
    enableNotified_ = false;
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const { return !removed_ && enabled_ && object_->activeInHierarchy(); }

GameObject* Component::find(std::string_view name) const { return engine().find(name); }

void Component::startSequence(Sequence seq) { engine().scheduler().start(*this, std::move(seq)); }
void Component::stopAllSequences() { engine().scheduler().stopAll(*this); }
void Component::invoke(std::string_view method, float delay) {
  engine().scheduler().invoke(*this, std::string(method), delay);
}
void Component::cancelInvoke() { engine().scheduler().cancelInvoke(*this); }

void startSequenceOn(Component& c, Sequence&& s) { c.startSequence(std::move(s)); }

// ---- Reflection lookups --------------------------------------------------------------------------

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  auto it = methods.find(std::string(n));
  return it == methods.end() ? nullptr : &it->second;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
  auto it = types_.find(std::string(name));
  return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : types_) out.push_back(k);
  return out;
}

}  // namespace eng
