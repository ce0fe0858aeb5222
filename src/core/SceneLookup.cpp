/*
 * Finds scene objects by name; a failed lookup is logged and gives null, which callers must test
 * for.
 */
#include "core/SceneLookup.h"

#include <string>

namespace game {

void reportMissing(eng::Engine& engine, std::string_view what) {
  engine.log().error("missing in the scene: " + std::string(what));
}

eng::GameObject* need(eng::Engine& engine, std::string_view name) {
  eng::GameObject* o = engine.find(name);
  if (!o) reportMissing(engine, "\"" + std::string(name) + "\"");
  return o;
}

eng::GameObject* need(eng::Engine& engine, eng::Ref<eng::GameObject>& held, std::string_view name) {
  // A failed lookup leaves the handle null, so a component that asks every frame searches again,
  // and logs again, each time.
  if (eng::GameObject* o = held.get()) return o;
  held = need(engine, name);
  return held.get();
}

void callStep(eng::Engine& engine, std::string_view controllerObject, std::string_view step) {
  if (eng::GameObject* o = need(engine, controllerObject)) o->sendMessage(step);
}

}  // namespace game
