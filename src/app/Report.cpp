#include "app/Report.h"

#include <fstream>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"

namespace app {

nlohmann::json makeReport(eng::Engine& engine) {
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& [key, value] : engine.prefs().all()) prefs[key] = value;

  nlohmann::json log = nlohmann::json::array();
  for (const auto& line : engine.log().lines()) log.push_back(line.text);

  nlohmann::json objects = nlohmann::json::array();
  for (eng::GameObject* o : engine.allObjects()) {
    const eng::Vec3 p = o->transform.position();
    const auto* sprite = o->getComponent<eng::SpriteRenderer>();
    objects.push_back({{"name", o->name},
                       {"active", o->activeInHierarchy()},
                       {"position", {p.x, p.y, p.z}},
                       {"alpha", sprite ? nlohmann::json(sprite->color.a) : nlohmann::json(nullptr)}});
  }

  return {{"scene", engine.sceneIndex()},
          {"scenes", engine.scenesEntered()},
          {"frames", engine.time().frameCount},
          {"seconds", engine.time().time},
          {"prefs", std::move(prefs)},
          {"log", std::move(log)},
          {"objects", std::move(objects)}};
}

bool writeReport(eng::Engine& engine, const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::trunc);
  if (out) {
    out << makeReport(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
  }
  if (!out) {
    error = "cannot write the report to " + file.string();
    return false;
  }
  return true;
}

}  // namespace app
