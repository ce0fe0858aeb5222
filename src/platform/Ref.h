#pragma once
// Handles to scene objects and components that know when their target is gone. A component keeps a
// Ref, never a raw pointer, to anything it uses in a later frame: get() yields null as soon as the
// object is destroyed or the component removed (the same frame already), and stays null after the
// memory is reclaimed. A Ref is two or three words, cheap to copy.
//   eng::Ref<eng::GameObject> lid = find("lid");     // from a pointer or a reference (null is fine)
//   eng::Ref<eng::AudioSource> scrub = ...;
//   if (auto* s = scrub.get()) s->play();           // one lookup; keep the pointer for this call only
// Comparisons go through the pointers: two handles whose targets are gone compare equal (both null).
// Scene files fill Ref fields by object name as they filled raw pointers (Fields.h).
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eng {

// T may be forward-declared where the Ref is declared; it must be complete where the Ref is used.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  // A handle to a more derived component converts to one of its base.
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or null once it is destroyed or removed.
  T* get() const {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "Ref holds a GameObject or a component type");
    if (!engine_) return nullptr;
    GameObject* o = engine_->objectById(object_);
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return o;
    } else {
      for (const auto& c : o->components())
        if (c->id() == component_) return c->removed() ? nullptr : static_cast<T*>(c.get());
      return nullptr;
    }
  }
  // Reads as the pointer it stands for (null once gone): `if (ref)`, `f(ref)`, `ref == &o`. Use the
  // pointer within the current call; keep the Ref.
  operator T*() const { return get(); }
  // For a target known to be there; check first when it may be gone.
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  void reset(T* target = nullptr) {
    if (!target) {
      engine_ = nullptr;
      object_ = component_ = 0;
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      engine_ = &target->engine();
      object_ = target->id();
    } else {
      engine_ = &target->engine();
      object_ = target->gameObject().id();
      component_ = target->id();
    }
  }
  // The identity held, whether or not the target still exists (0 when empty).
  std::uint64_t objectId() const { return object_; }

 private:
  Engine* engine_ = nullptr;
  std::uint64_t object_ = 0;
  std::uint64_t component_ = 0;  // components only
};

}  // namespace eng
