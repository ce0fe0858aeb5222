/*
 * Gathers the engine's state into a JSON tree and writes it to a file. makeReport builds the tree,
 * and writeReport prints it and judges success by the stream after a flush. The boxes of active
 * objects come from the sprite or, where there is none, from an enabled text, both through the
 * object's transform. writeSceneFiles is independent of the report: it prints the asset names
 * recorded per scene, a recording that runGame starts before the first scene is entered.
 */
#include "app/Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "platform/TextMetrics.h"
#include "platform/UI.h"

namespace app {

namespace {

// Where a sprite's picture lands in the world, as the painter draws it: the corners of its drawn size
// through the object's transform, as [left, bottom, right, top]; null when it has no picture.
nlohmann::json worldBounds(const eng::GameObject& o, eng::Vec2 lowLeft, eng::Vec2 size) {
  // The null is stored like any other result, so an active sprite without a picture still has a
  // "bounds" key.
  if (size.x <= 0 || size.y <= 0) return nullptr;
  const eng::Mat4 m = o.transform.localToWorld();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // All four corners are needed because a rotation can make any of them the outermost: a 2 by 2
  // square turned by 45 degrees gets a box about 2.83 wide. The limits start inside out, so the
  // first corner sets all four.
  for (const eng::Vec2 c : {eng::Vec2(0, 0), eng::Vec2(1, 0), eng::Vec2(1, 1), eng::Vec2(0, 1)}) {
    const eng::Vec4 p = m * eng::Vec4(lowLeft + c * size, 0.f, 1.f);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1, y1};
}

nlohmann::json worldBounds(const eng::GameObject& o, const eng::SpriteRenderer& s) {
  const eng::Vec2 size = s.drawnSize();
  // The sprite is centred on its object: a size of 4 by 2 runs from (-2, -1) to (2, 1) before the
  // transform.
  return worldBounds(o, -size / 2.f, size);
}

// A text's picture, as the window draws it (its lines' box), and its font size through the whole
// transform: what a reader's eye gets.
void describeText(const eng::GameObject& o, const eng::Text& t, nlohmann::json& entry) {
  const eng::Vec2 size = eng::textExtent(t);
  // The last component is 0, so the object's position drops out and only scale and rotation act on
  // the unit vector. Its length is the vertical scale: a font size of 10 at half scale reports 5,
  // however the text is turned in the plane.
  const eng::Vec3 up = o.transform.localToWorld() * eng::Vec4(0.f, 1.f, 0.f, 0.f);
  entry["text"] = t.text;
  entry["textHeight"] = t.fontSize * std::hypot(up.x, up.y);
  // A sprite on the same object has already set these keys and keeps them, even when its bounds
  // are null.
  if (!entry.contains("bounds")) {
    entry["bounds"] = worldBounds(o, {eng::textLeft(t, size.x), -size.y / 2}, size);
    entry["sortingOrder"] = t.sortingOrder;
  }
}

}  // namespace

nlohmann::json makeReport(eng::Engine& engine, long actions) {
  // Made an object explicitly, since an untouched json value would print as null when there are no
  // preferences. If a key is in both stores, the string wins because it is written last.
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& [key, value] : engine.prefs().all()) prefs[key] = value;
  for (const auto& [key, value] : engine.prefs().allStrings()) prefs[key] = value;

  nlohmann::json log = nlohmann::json::array();
  for (const auto& line : engine.log().lines()) log.push_back(line.text);

  nlohmann::json objects = nlohmann::json::array();
  for (eng::GameObject* o : engine.allObjects()) {
    const eng::Vec3 p = o->transform.position();
    const auto* sprite = o->getComponent<eng::SpriteRenderer>();
    nlohmann::json entry = {{"name", o->name},
                            {"active", o->activeInHierarchy()},
                            {"position", {p.x, p.y, p.z}},
                            {"alpha", sprite ? nlohmann::json(sprite->color.a) : nlohmann::json(nullptr)}};
    // An inactive object is still listed, but without bounds or sorting order.
    if (sprite && entry["active"].get<bool>()) {
      entry["bounds"] = worldBounds(*o, *sprite);
      entry["sortingOrder"] = sprite->sortingOrder;
    }
    // Has to follow the sprite's block, because describeText fills in bounds only where none are
    // set.
    if (const auto* text = o->getComponent<eng::Text>(); text && entry["active"].get<bool>() && text->enabled())
      describeText(*o, *text, entry);
    objects.push_back(std::move(entry));
  }

  nlohmann::json report = {{"scene", engine.sceneIndex()},
                            {"scenes", engine.scenesEntered()},
                            {"frames", engine.time().frameCount},
                            {"seconds", engine.time().time},
                            {"prefs", std::move(prefs)},
                            {"language", engine.texts().table() ? nlohmann::json(engine.texts().table()->code)
                                                                : nlohmann::json(nullptr)},
                            {"log", std::move(log)},
                            {"objects", std::move(objects)}};
  // A script that played nothing reports 0, while a run without a script has no such key.
  if (actions >= 0) report["actions"] = actions;
  return report;
}

bool writeReport(eng::Engine& engine, const std::filesystem::path& file, std::string& error, long actions) {
  std::ofstream out(file, std::ios::trunc);
  if (out) {
    // Names and log lines may hold bytes that are not valid UTF-8; by default dump would throw on
    // them, and with this handler it writes the replacement character.
    out << makeReport(engine, actions).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Output is buffered, so a full disk may show only when the buffer is written. Without the
    // flush the test below could pass and the failure would go unnoticed in the destructor. That
    // test also catches a file that did not open.
    out.flush();
  }
  if (!out) {
    error = "cannot write the report to " + file.string();
    return false;
  }
  return true;
}

bool writeSceneFiles(const eng::Engine& engine, const std::filesystem::path& file, std::string& error) {
  // Keys are strings and sort as text, so scene "10" comes before "2". Negative indices are left
  // out.
  auto byScene = [](const std::map<int, std::set<std::string>>& recorded) {
    nlohmann::json scenes = nlohmann::json::object();
    for (const auto& [index, files] : recorded)
      if (index >= 0) scenes[std::to_string(index)] = files;
    return scenes;
  };
  std::ofstream out(file, std::ios::trunc);
  if (out) {
    out << nlohmann::json{{"scenes", byScene(engine.assetsInUse().recorded())},
                          {"start", byScene(engine.assetsInUse().recordedAtStart())}}
               .dump(1)
        << '\n';
    out.flush();
  }
  if (!out) {
    error = "cannot write the scene files to " + file.string();
    return false;
  }
  return true;
}

}  // namespace app
