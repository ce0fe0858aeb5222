#pragma once
// A tool the controller hands to the player: a part whose object gets the drag class D (and, when
// named, the detectors Also...) while the scene runs. The scene must hold their own parts as well
// (the builder checks them with the scene).
//   kit::Tool<s6_drag> protector{this, "protector"};
//   protector.offer(steps, kPulse);   // draggable, pulsing until it is picked up
//   lens.offerAt(steps, kHalf, kPulse);  // the same, from half size
// D may be declared only where the controller is declared, when every file that includes the
// controller's header sees D whole too (a drag's header that includes its controller's).
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/Controls.h"
#include "kit/Steps.h"
#include "platform/GameObject.h"
#include "platform/Part.h"

namespace kit {

template <class D, class... Also>
class Tool : public eng::Part<eng::GameObject> {
 public:
  Tool(eng::Component* owner, std::string name, eng::OnlyFor only = {})
      : eng::Part<eng::GameObject>(owner, std::move(name), std::move(only)),
        types_{&D::staticType, &Also::staticType...} {}

  std::vector<const eng::TypeInfo*> attachesLater() const override {
    std::vector<const eng::TypeInfo*> out;
    for (auto* type : types_) out.push_back(&type());
    return out;
  }

  // The tool can be dragged: a fresh D (a box collider comes along when it has none).
  D* offer() const {
    eng::GameObject* o = get();
    return o ? &o->addComponent<D>() : nullptr;
  }
  // The same, and it pulses (scale to `pulseTo` and back) until the player takes it.
  D* offer(Steps& steps, eng::Vec3 pulseTo, float seconds = 0.5f) const {
    D* d = offer();
    if (d) pulse(steps, d->gameObject(), pulseTo, seconds);
    return d;
  }
  // The same, shown at the scale `rest` first (where an earlier pulse or drop left it otherwise).
  D* offerAt(Steps& steps, eng::Vec3 rest, eng::Vec3 pulseTo, float seconds = 0.5f) const {
    D* d = offer();
    if (!d) return nullptr;
    d->gameObject().transform.localScale = rest;
    pulse(steps, d->gameObject(), pulseTo, seconds);
    return d;
  }
  // One of the detectors it gets too.
  template <class C>
  C* add() const {
    static_assert((std::is_same_v<C, Also> || ...), "name it among the tool's types");
    eng::GameObject* o = get();
    return o ? &o->addComponent<C>() : nullptr;
  }

 private:
  // Taken where the owner is made, so that D may be declared only where the tool is declared.
  std::array<const eng::TypeInfo& (*)(), 1 + sizeof...(Also)> types_;
};

}  // namespace kit
