// The browser fetches each scene's files from its list in web/scene-files.json, which
// tools/record-scene-files writes from the game's own record. Every walkthrough is played here with
// that record on: a scene that asks, at any moment, for a file its list lacks would stop the browser
// game, and a shipped file on no list would never reach a phone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "support/Process.h"
#include "support/TempDir.h"
#include "support/Walkthroughs.h"

namespace {

namespace fs = std::filesystem;
using Lists = std::map<int, std::set<std::string>>;

const fs::path kSource = fs::path(REPAIRSHOP_TEST_DIR).parent_path();
const fs::path kAssets = kSource / "assets";
constexpr const char* kRedo = "; run tools/record-scene-files after changing a scene, its pictures or a walkthrough";

// "scenes": all a scene asks for; "start": what it asks for as it loads and in its first frame (the
// first scene's come with the program in the browser, the rest of its files just after).
Lists readLists(const std::string& text, const char* key = "scenes") {
  Lists lists;
  if (text.empty()) return lists;
  const nlohmann::json j = nlohmann::json::parse(text);
  for (const auto& [index, files] : j.at(key).items())
    lists[std::stoi(index)] = files.get<std::set<std::string>>();
  return lists;
}

const Lists& committed(const char* key = "scenes") {
  static const Lists lists = readLists(test::readText(kSource / "web" / "scene-files.json"));
  static const Lists start = readLists(test::readText(kSource / "web" / "scene-files.json"), "start");
  return std::string(key) == "start" ? start : lists;
}

struct Played {
  test::ProcessResult run;
  Lists asked;
  Lists atStart;
};

Played play(const test::Walkthrough& w, const fs::path& assets) {
  test::TempDir dir;
  test::writeText(dir / "data" / "prefs.json", w.prefs);
  Played p;
  p.run = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", std::to_string(w.scene), "--ads", w.ads, "--input-script",
                            w.script.string(), "--data-dir", (dir / "data").string(), "--assets", assets.string(),
                            "--scene-files", (dir / "files.json").string()});
  p.asked = readLists(test::readText(dir / "files.json"));
  p.atStart = readLists(test::readText(dir / "files.json"), "start");
  return p;
}

TEST(SceneFiles, EveryFileAWalkthroughAsksForIsOnItsScenesList) {
  ASSERT_FALSE(committed().empty()) << "no web/scene-files.json" << kRedo;
  for (const test::Walkthrough& w : test::walkthroughs()) {
    SCOPED_TRACE(w.script.filename().string());
    const Played p = play(w, kAssets);
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_FALSE(p.asked.empty()) << "the run recorded nothing";
    for (const char* key : {"scenes", "start"})
      for (const auto& [scene, files] : std::string(key) == "start" ? p.atStart : p.asked) {
        const auto list = committed(key).find(scene);
        for (const std::string& f : files)
          EXPECT_TRUE(list != committed(key).end() && list->second.count(f))
              << "scene " << scene << " asks for " << f << ", which is not on its " << key << " list" << kRedo;
      }
  }
}

TEST(SceneFiles, EveryShippedFileIsOnAListAndEveryListedFileIsShipped) {
  std::set<std::string> listed;
  for (const auto& [scene, files] : committed()) listed.insert(files.begin(), files.end());
  for (const auto& f : fs::recursive_directory_iterator(kAssets)) {
    // Documents (READMEs, the fonts' licence) go along for people, not for the game.
    if (!f.is_regular_file() || f.path().extension() == ".md" || f.path().extension() == ".txt") continue;
    const std::string name = f.path().lexically_relative(kAssets).generic_string();
    // The scene list and each scene's own file go by index; the language tables go with the program.
    if (name.rfind("scenes/", 0) == 0 || name.rfind("texts/", 0) == 0) continue;
    EXPECT_TRUE(listed.count(name)) << name << " is shipped but no scene asks for it" << kRedo;
  }
  for (const std::string& f : listed) EXPECT_TRUE(fs::is_regular_file(kAssets / f)) << f << " is listed, not shipped" << kRedo;
}

// The camera's photo is named at run time (its number appended in code), so no scene file names it:
// without it the run stops, naming it, where it used to show nothing.
TEST(SceneFiles, APictureNamedInCodeThatIsMissingStopsTheRunNamingIt) {
  test::TempDir dir;
  fs::copy(kAssets, dir / "assets", fs::copy_options::recursive);
  const std::string photo = "Camera/8_External_flash/classic_camera/pic3";
  ASSERT_TRUE(fs::remove(dir / "assets" / "sprites" / (photo + ".png")));
  for (const test::Walkthrough& w : test::walkthroughs()) {
    if (w.script.filename() != "camera_home.jsonl") continue;
    const Played p = play(w, dir / "assets");
    EXPECT_EQ(p.run.exitCode, 3);
    EXPECT_NE(p.run.err.find("sprite \"" + photo + "\": no such file"), std::string::npos) << p.run.err;
    return;
  }
  FAIL() << "no camera_home.jsonl walkthrough";
}

}  // namespace
