// Every scene of the build list holds the parts of the components it carries: it loads with the
// game's classes, and without any one of their parts it is refused, naming the file, the class and
// the object. A scene added to the list is in this table from then on.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/registry/GameRegistry.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Part.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kAssets = REPAIRSHOP_SOURCE_ASSETS;

json readScene(const fs::path& file) { return eng::parseJson(test::readText(file)); }

// Takes the first object of this name out of the scene (with what it holds); false when the file
// itself holds none (it is a piece's).
bool removeObject(json& objects, const std::string& name) {
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    if ((*it)["name"] == name) {
      objects.erase(it);
      return true;
    }
    if (it->contains("children") && removeObject((*it)["children"], name)) return true;
  }
  return false;
}

bool holds(const json& objects, const std::string& name) {
  for (const json& o : objects)
    if (o["name"] == name || (o.contains("children") && holds(o["children"], name))) return true;
  return false;
}

struct Scene {
  int index;
  fs::path file;
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.file.filename().string(); }

std::vector<Scene> everyScene() {
  eng::EngineConfig cfg;
  cfg.assets = kAssets;
  eng::Engine e(cfg);
  std::vector<Scene> out;
  if (!e.loadBuildList()) return out;
  for (int i = 0; i < e.sceneCount(); ++i)
    if (!e.sceneFile(i).empty()) out.push_back({i, e.sceneFile(i)});
  return out;
}

class SceneParts : public ::testing::TestWithParam<Scene> {
 protected:
  std::unique_ptr<eng::Engine> engine() {
    eng::EngineConfig cfg;
    cfg.assets = kAssets;
    auto e = std::make_unique<eng::Engine>(cfg);
    registerGameComponents(e->registry());
    return e;
  }
};

TEST_P(SceneParts, LoadsAndIsRefusedWithoutAnyOneKindOfPart) {
  const Scene& s = GetParam();
  auto e = engine();
  std::string error;
  ASSERT_TRUE(e->enterSceneJson(readScene(s.file), s.file.string(), s.index, &error)) << error;
  // The first part of each class the scene carries, as the scene bound it.
  std::set<std::string> classes;
  std::vector<std::pair<std::string, std::string>> parts;  // class, object
  for (eng::GameObject* o : e->allObjects())
    for (const auto& c : o->components())
      for (const eng::PartBase* p : c->parts())
        if (p->device().empty() && classes.insert(c->type().name).second) parts.emplace_back(c->type().name, p->name());
  for (const auto& [who, name] : parts) {
    SCOPED_TRACE(who + " without \"" + name + "\"");
    json without = readScene(s.file);
    if (!removeObject(without["objects"], name) || holds(without["objects"], name)) continue;
    auto fresh = engine();
    EXPECT_FALSE(fresh->enterSceneJson(without, s.file.string(), s.index, &error));
    EXPECT_NE(error.find(s.file.string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find("needs object \"" + name + "\", which the scene does not hold"), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneParts, ::testing::ValuesIn(everyScene()),
                         [](const auto& info) { return "scene" + std::to_string(info.param.index); });

TEST(ScenePartsBinary, ATvSceneWithoutItsScrewdriverEndsTheRunAtStartWithExit2AndOneLine) {
  test::TempDir dir;
  const fs::path assets = dir / "assets";
  fs::create_directories(assets);
  for (const char* folder : {"sprites", "audio", "fonts"}) fs::create_directory_symlink(kAssets / folder, assets / folder);
  fs::copy(kAssets / "scenes", assets / "scenes", fs::copy_options::recursive);
  json tv = readScene(assets / "scenes" / "09_tv.json");
  ASSERT_TRUE(removeObject(tv["objects"], "item1"));
  test::writeText(assets / "scenes" / "09_tv.json", tv.dump(2));

  std::string parseError;
  const auto o = app::parseOptions({"--headless", "--assets", assets.string(), "--scene", "9", "--frames", "5"},
                                   parseError);
  ASSERT_TRUE(o) << parseError;
  app::RunSetup setup;
  std::ostringstream err;
  EXPECT_EQ(app::runGame(*o, setup, err), 2);
  const std::string line = err.str();
  EXPECT_NE(line.find("09_tv.json: object \"TV\": TV needs object \"item1\", which the scene does not hold"),
            std::string::npos)
      << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
}

}  // namespace
