#pragma once
// A throw-away assets folder: scene files written from JSON in the test, and the scene list that
// names them by index.
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace test {

class FixtureAssets {
 public:
  FixtureAssets() : dir_("repairshop-assets") { writeBuildList(); }

  const std::filesystem::path& root() const { return dir_.path(); }
  // Writes scenes/<name>.json and puts it at `index` of scenes/build.json (gaps stay empty).
  void addScene(int index, const nlohmann::json& scene, const std::string& name = "");
  // A scene file with exactly this text (for broken files).
  void addSceneText(int index, const std::string& text, const std::string& name = "");

 private:
  void writeBuildList();
  TempDir dir_;
  std::map<int, std::string> files_;
};

}  // namespace test
