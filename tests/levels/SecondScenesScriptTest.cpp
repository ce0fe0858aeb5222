// The game executable plays the second scenes' input scripts headless, from the level selection
// through the cleaning scene into the device's second scene and on through the loading screen into the
// chip scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

struct ScriptRoad {
  const char* name;
  const char* script;
  int firstScene;
  bool level2Open;          // the tablet's card is open only once the laptop is done
  std::vector<int> scenes;  // entered, in order, up to the loading screen for the chip scene
};

void PrintTo(const ScriptRoad& r, std::ostream* os) { *os << r.name; }

class SecondScenesScript : public ::testing::TestWithParam<ScriptRoad> {};

TEST_P(SecondScenesScript, ThePlayerReachesTheChipScene) {
  constexpr int kChips = 4;
  const ScriptRoad& road = GetParam();
  test::TempDir dir;
  const auto data = dir / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "prefs.json") << (road.level2Open ? R"({"LEVEL_2_LOCKED": 1})" : "{}");
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", std::to_string(road.firstScene),
                                   "--input-script", std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/" + road.script,
                                   "--report", report.string(), "--data-dir", data.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  std::vector<int> expected = road.scenes;
  expected.push_back(kChips);
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), expected);
  for (const auto& line : j["log"]) {
    const std::string text = line.get<std::string>();
    EXPECT_EQ(text.find("missing in the scene"), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SecondScenesScript,
    ::testing::Values(ScriptRoad{"LaptopScreenFromTheSelection", "screen_laptop.jsonl", 1, false, {1, 11, 2, 11, 3, 11}},
                      ScriptRoad{"TabletBatteryFromTheSelection", "battery_tablet.jsonl", 1, true, {1, 11, 2, 11, 5, 11}},
                      ScriptRoad{"ScreenSceneOnItsOwnPlaysTheTablet", "screen_tablet.jsonl", 3, false, {3, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
