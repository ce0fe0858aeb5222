/*
 * Gives the test components their behaviour, their scene fields and their registration, and builds
 * the JSON scene that uses them. A scene names components by type, so registerFixtures has to run
 * on an engine's registry before that engine enters fixtureScene.
 */
#include "app/Fixtures.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Prefs.h"
#include "platform/Services.h"

namespace apptest {

// An empty body means a scene can name the type but set no fields on it.
ENG_REFLECT(TapCounter) {}
ENG_REFLECT(BackCounter) {}
ENG_REFLECT(SceneAfter) {
  r.field("scene", &SceneAfter::scene);
  r.field("seconds", &SceneAfter::seconds);
}
ENG_REFLECT(QuitAfter) { r.field("seconds", &QuitAfter::seconds); }
ENG_REFLECT(Starter) {}

// backDown() counts as 0 or 1, so this adds one on each frame where the key went down.
void BackCounter::update() { backs += engine().input().backDown(); }

void SceneAfter::update() {
  elapsed_ += engine().time().deltaTime;
  // asked_ makes this a single request: elapsed_ stays past the limit, and without the flag each
  // later frame would ask again.
  if (!asked_ && elapsed_ >= seconds) {
    asked_ = true;
    engine().loadScene(scene);
  }
}

void QuitAfter::update() {
  elapsed_ += engine().time().deltaTime;
  if (elapsed_ >= seconds) engine().services().quit();
}

void Starter::start() {
  engine().prefs().setInt("STARTED", 1);
  engine().log().info("fixture started");
}

void registerFixtures(eng::ComponentRegistry& r) {
  r.add<TapCounter>();
  r.add<BackCounter>();
  r.add<SceneAfter>();
  r.add<QuitAfter>();
  r.add<Starter>();
}

nlohmann::json fixtureScene(const nlohmann::json& keeperComponents) {
  nlohmann::json keeper = {{"name", "keeper"}, {"components", {{{"type", "Starter"}}, {{"type", "BackCounter"}}}}};
  // Appended after Starter and BackCounter; each element is a component object with its own
  // "type".
  for (const auto& c : keeperComponents) keeper["components"].push_back(c);
  return {{"objects",
           {keeper,
            {{"name", "button"},
             {"position", {2, 1, 0}},
             {"collider", {{"size", {1, 1, 0.2}}}},
             {"components", {{{"type", "TapCounter"}}}}},
            {{"name", "ghost"}, {"position", {-1, -2, 0.5}}, {"sprite", {{"color", {1, 1, 1, 0.25}}}}},
            {{"name", "hidden"},
             {"active", false},
             {"position", {0, 2, 0}},
             {"children", {{{"name", "inner"}, {"position", {1, 0, 0}}}}}}}}};
}

}  // namespace apptest
