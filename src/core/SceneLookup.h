#pragma once
// Finding the scene objects a component works on, by name. A name that does not resolve is a
// scene-authoring fault (the scene checker test catches it); at run time it is logged as an error and
// the action that needed the object is skipped instead of crashing the game.
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Ref.h"

namespace game {

void reportMissing(eng::Engine& engine, std::string_view what);

// The first active object with this name, or null with the error logged.
eng::GameObject* need(eng::Engine& engine, std::string_view name);

// The component of type C on the object with this name, or null with the error logged.
template <class C>
C* needComponent(eng::Engine& engine, std::string_view name) {
  eng::GameObject* o = need(engine, name);
  if (!o) return nullptr;
  C* c = o->getComponent<C>();
  if (!c) reportMissing(engine, C::staticType().name + " on \"" + std::string(name) + "\"");
  return c;
}

// Looked up once, then held: the handle's target, looked up by name (and kept in the handle) only the
// first time or after the target went. For what a component uses every frame.
eng::GameObject* need(eng::Engine& engine, eng::Ref<eng::GameObject>& held, std::string_view name);
template <class C>
C* needComponent(eng::Engine& engine, eng::Ref<C>& held, std::string_view name) {
  if (C* c = held.get()) return c;
  held = needComponent<C>(engine, name);
  return held.get();
}

// Sends a step to the controller on the object with this name (the controller is the component
// of that object that has the step).
void callStep(eng::Engine& engine, std::string_view controllerObject, std::string_view step);

}  // namespace game
