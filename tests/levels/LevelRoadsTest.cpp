// Levels 1 and 2 played whole by the game executable, headless, as a player plays them: from the level
// selection through the device's four scenes and back to the selection, whose next card is now open
// and is tapped. A second run on the same data then finds that card still open.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

struct LevelRoad {
  const char* name;
  const char* script;
  const char* prefsBefore;
  std::vector<int> scenes;  // every scene entered, the next level's first scene last
  const char* opened;       // the key the level writes
  const char* stillClosed;  // the key of the level after that
  const char* nextCard;
};

void PrintTo(const LevelRoad& r, std::ostream* os) { *os << r.name; }

nlohmann::json play(const std::filesystem::path& dir, const std::string& script) {
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "1", "--input-script", script,
                                   "--report", report.string(), "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.exitCode == 0 ? nlohmann::json::parse(test::readText(report)) : nlohmann::json::object();
}

class LevelRoads : public ::testing::TestWithParam<LevelRoad> {};

TEST_P(LevelRoads, TheLevelIsPlayedToItsEndAndItsUnlockOutlivesARestart) {
  const LevelRoad& road = GetParam();
  test::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "prefs.json") << road.prefsBefore;

  const auto j = play(dir.path(), std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/" + road.script);
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), road.scenes);
  EXPECT_EQ(j["prefs"].value(road.opened, 0), 1);
  EXPECT_FALSE(j["prefs"].contains(road.stillClosed));
  for (const auto& line : j["log"]) {
    const std::string text = line.get<std::string>();
    EXPECT_EQ(text.find("missing in the scene"), std::string::npos) << text;
  }

  const auto again = dir / "again.jsonl";
  std::ofstream(again) << "{\"wait\": 0.5}\n{\"tap\": \"" << road.nextCard << "\"}\n{\"until_scene\": 11}\n";
  const auto k = play(dir.path(), again.string());
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(k["scenes"].get<std::vector<int>>(), (std::vector<int>{1, 11})) << "the card is open after a restart";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRoads,
    ::testing::Values(LevelRoad{"Laptop", "level1_laptop.jsonl", "{}", {1, 11, 2, 11, 3, 11, 4, 11, 6, 11, 1, 11, 2},
                                "LEVEL_2_LOCKED", "LEVEL_3_LOCKED", "sel2"},
                      LevelRoad{"Tablet", "level2_tablet.jsonl", R"({"LEVEL_2_LOCKED": 1})",
                                {1, 11, 2, 11, 5, 11, 4, 11, 6, 11, 1, 11, 9}, "LEVEL_3_LOCKED", "LEVEL_4_LOCKED",
                                "sel3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 1 from the main menu with consent, as on a device: every card the game asks for is closed as a
// player closes it, the chip and broken-screen scenes wait for theirs, and the level ends as without
// ads, whether the network fills every request, about half of them, or none.
struct AdsRoad {
  const char* mode;
  bool cards;  // whether cards come
};

void PrintTo(const AdsRoad& r, std::ostream* os) { *os << r.mode; }

class LevelOneWithAds : public ::testing::TestWithParam<AdsRoad> {};

TEST_P(LevelOneWithAds, ThePlayerClosesEachCardAndFinishesTheLevel) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "prefs.json") << R"({"Privacy": 2, "ConsentSet": 1})";
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--ads", GetParam().mode, "--input-script",
                                   std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/ads_laptop.jsonl", "--report",
                                   report.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{0, 1, 11, 2, 11, 3, 11, 4, 11, 6, 11, 1, 11, 2}));
  EXPECT_EQ(j["prefs"].value("LEVEL_2_LOCKED", 0), 1);
  int shown = 0, closed = 0;
  for (const auto& line : j["log"]) {
    const std::string text = line.get<std::string>();
    shown += text.rfind("ads sim: show Interstitial", 0) == 0;
    closed += text.rfind("ads sim: close", 0) == 0;
  }
  EXPECT_EQ(closed, shown) << "every card that came was closed";
  if (GetParam().cards) {
    EXPECT_GE(shown, 8) << "the selection, five loading screens, the chip and broken-screen scenes";
  } else {
    EXPECT_EQ(shown, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelOneWithAds,
                         ::testing::Values(AdsRoad{"fill", true}, AdsRoad{"flaky", true}, AdsRoad{"fail", false}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
