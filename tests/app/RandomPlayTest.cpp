// Random fingers over every scene of the scene list, with each ad mode. The game must not crash, hang,
// log an error or fail to enter a scene, whatever is tapped, dragged, rubbed or backed out of.
//
// The scene list is read when the tests are listed, so a scene added to build.json is played without
// writing anything here. Each run is a fresh process of the game (`--random-play SEED`), so statics
// start as on a device and a crash is caught as an exit status. A failing run keeps the script it
// played under random-play-failures/ (in the folder the tests run in) and prints the seed and the
// command that replays it.
//
// The budget is a figure, not a time: REPAIRSHOP_RANDOM_ACTIONS actions per scene (default 240),
// shared by the three ad modes, in runs of at most kRunActions. Every run plays all it is asked to
// (its report says how many it played): the finger never confirms quitting the game, so a run that
// ends early is a fault. REPAIRSHOP_RANDOM_SEED changes the
// seeds (default 1), for longer hunts on a developer's machine (see the README).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr long kDefaultActions = 240;
constexpr long kRunActions = 150;
const char* const kAdModes[] = {"fill", "fail", "flaky"};

struct SceneEntry {
  int index;
  std::string file;
};

void PrintTo(const SceneEntry& s, std::ostream* os) { *os << s.file << " (scene " << s.index << ")"; }

// One entry per scene file of the list (a file listed twice, such as the "coming soon" stand-in, is
// the same scene); read from the source tree's assets, as the game's own build uses them.
std::vector<SceneEntry> sceneList() {
  std::vector<SceneEntry> out;
  std::ifstream in(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "scenes" / "build.json");
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) return {{-1, "build.json"}};
  std::set<std::string> seen;
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& s = j["scenes"][i];
    if (!s.is_string() || !seen.insert(s.get<std::string>()).second) continue;
    out.push_back({static_cast<int>(i), s.get<std::string>()});
  }
  return out;
}

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end && *end == '\0' && n > 0 ? n : fallback;
}

std::uint64_t mix(std::uint64_t x) {
  // splitmix64: neighbouring runs get unrelated seeds.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

long actionLines(const std::string& script) {
  long n = 0;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) n += !line.empty() && line[0] != '#';
  return n;
}

class RandomPlay : public testing::TestWithParam<SceneEntry> {};

TEST_P(RandomPlay, SurvivesRandomFingersWithEveryAdMode) {
  const SceneEntry scene = GetParam();
  ASSERT_GE(scene.index, 0) << "cannot read the scene list";
  const long budget = envNumber("REPAIRSHOP_RANDOM_ACTIONS", kDefaultActions);
  const auto base = static_cast<std::uint64_t>(envNumber("REPAIRSHOP_RANDOM_SEED", 1));
  long runs = 0, played = 0;
  for (std::size_t m = 0; m < std::size(kAdModes); ++m) {
    const std::string mode = kAdModes[m];
    long left = budget / static_cast<long>(std::size(kAdModes));
    for (int run = 0; left > 0; ++run) {
      const std::uint64_t seed = mix(base * 1'000'003 + static_cast<std::uint64_t>(scene.index) * 7'919 + m * 131 +
                                     static_cast<std::uint64_t>(run)) >> 1;
      const long actions = std::min(left, kRunActions);
      test::TempDir data("repairshop-random"), dir("repairshop-random");
      // Every other run the privacy choice is made already, so the scene is played, not the panel.
      const std::string prefs = run % 2 ? "{\"Privacy\": 2, \"ConsentSet\": 1}\n" : "";
      if (!prefs.empty()) test::writeText(data / "prefs.json", prefs);
      const fs::path script = dir / "random.jsonl", report = dir / "report.json";
      const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", std::to_string(scene.index),
                                       "--ads", mode, "--data-dir", data.path().string(), "--random-play",
                                       std::to_string(seed), "--actions", std::to_string(actions), "--record",
                                       script.string(), "--report", report.string()});
      const std::string text = test::readText(script);
      const auto j = nlohmann::json::parse(test::readText(report), nullptr, false);
      const long made = j.is_object() && j.contains("actions") ? j["actions"].get<long>() : 0;
      ++runs;
      played += made;
      left -= actions;
      if (r.exitCode == 0 && r.err.empty() && made == actions) continue;

      const fs::path kept = fs::current_path() / "random-play-failures" /
                            ("scene" + std::to_string(scene.index) + "-" + mode + "-" + std::to_string(seed) + ".jsonl");
      std::error_code ec;
      fs::create_directories(kept.parent_path(), ec);
      test::writeText(kept, text);
      std::ostringstream tail;
      std::istringstream in(text);
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      for (std::size_t i = lines.size() > 24 ? lines.size() - 24 : 0; i < lines.size(); ++i) tail << lines[i] << '\n';
      ADD_FAILURE() << "random play of " << scene.file << " (scene " << scene.index << "), ads " << mode
                    << ", seed " << seed << ": exit " << r.exitCode << " after " << made << " of " << actions
                    << " actions\n"
                    << r.err << "prefs.json: " << (prefs.empty() ? "none\n" : prefs) << "script: " << kept.string()
                    << "\nreplay: echo '" << (prefs.empty() ? "{}" : "{\"Privacy\": 2, \"ConsentSet\": 1}")
                    << "' > DIR/prefs.json; repairshop --headless --scene " << scene.index << " --ads " << mode
                    << " --data-dir DIR --input-script " << kept.string() << "\nlast lines of the script:\n"
                    << tail.str();
      return;  // one failure per scene is enough to go on with
    }
  }
  RecordProperty("runs", static_cast<int>(runs));
  RecordProperty("actions", static_cast<int>(played));
  std::cout << "random play of " << scene.file << ": " << runs << " runs, " << played << " actions\n";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RandomPlay, testing::ValuesIn(sceneList()),
                         [](const testing::TestParamInfo<SceneEntry>& info) {
                           std::string name = "scene" + std::to_string(info.param.index) + "_";
                           for (char c : fs::path(info.param.file).stem().string())
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The script a random run writes replays that run: the same frames, scenes and end state.
TEST(RandomPlayRecord, ReplaysTheRunItRecorded) {
  test::TempDir data("repairshop-random"), again("repairshop-random"), dir("repairshop-random");
  test::writeText(data / "prefs.json", "{\"Privacy\": 2, \"ConsentSet\": 1}\n");
  test::writeText(again / "prefs.json", "{\"Privacy\": 2, \"ConsentSet\": 1}\n");
  const auto played = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "1", "--ads", "flaky",
                                        "--data-dir", data.path().string(), "--random-play", "12345", "--actions",
                                        "80", "--record", (dir / "r.jsonl").string(), "--report",
                                        (dir / "played.json").string()});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  EXPECT_EQ(actionLines(test::readText(dir / "r.jsonl")), 80);
  EXPECT_EQ(nlohmann::json::parse(test::readText(dir / "played.json"))["actions"], 80);
  const auto replayed = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "1", "--ads", "flaky",
                                          "--data-dir", again.path().string(), "--input-script",
                                          (dir / "r.jsonl").string(), "--report", (dir / "replayed.json").string()});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  const auto a = nlohmann::json::parse(test::readText(dir / "played.json"));
  const auto b = nlohmann::json::parse(test::readText(dir / "replayed.json"));
  EXPECT_GT(a["frames"].get<long>(), 80);
  for (const char* key : {"frames", "scenes", "prefs", "log", "objects"}) EXPECT_EQ(a[key], b[key]) << key;
}

}  // namespace
