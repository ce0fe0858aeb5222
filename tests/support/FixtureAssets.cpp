/*
 * Writes scene files into the temporary folder and rewrites the whole scene list after each one,
 * so the list matches the files added so far.
 */
#include "support/FixtureAssets.h"

namespace test {

void FixtureAssets::addScene(int index, const nlohmann::json& scene, const std::string& name) {
  addSceneText(index, scene.dump(2), name);
}

void FixtureAssets::addSceneText(int index, const std::string& text, const std::string& name) {
  const std::string file = (name.empty() ? "scene" + std::to_string(index) : name) + ".json";
  writeText(root() / "scenes" / file, text);
  files_[index] = file;
  writeBuildList();
}

void FixtureAssets::writeBuildList() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [index, file] : files_) {
    while (static_cast<int>(list.size()) < index) list.push_back(nullptr);
    list.push_back(file);
  }
  writeText(root() / "scenes" / "build.json", nlohmann::json{{"scenes", list}}.dump(2));
}

}  // namespace test
