// The game executable plays the second scenes' input scripts headless, from the level selection
// through the cleaning scene into the device's second scene and on to the loading screen, which loads
// the chip scene (or, while its file does not exist yet, tries to).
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

TEST_P(SecondScenesScript, ThePlayerReachesTheLoadingScreenForTheChipScene) {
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
  auto scenes = j["scenes"].get<std::vector<int>>();
  const bool entered = scenes.size() == road.scenes.size() + 1 && scenes.back() == kChips;
  if (entered) scenes.pop_back();
  EXPECT_EQ(scenes, road.scenes);

  const auto list = nlohmann::json::parse(test::readText(std::string(REPAIRSHOP_SOURCE_ASSETS) + "/scenes/build.json"));
  const std::string chipsFile = list["scenes"][kChips].get<std::string>();
  bool asked = false;
  for (const auto& line : j["log"]) {
    const std::string text = line.get<std::string>();
    EXPECT_EQ(text.find("missing in the scene"), std::string::npos) << text;
    asked |= text.find(chipsFile) != std::string::npos;
  }
  EXPECT_TRUE(entered || asked) << j["log"];
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SecondScenesScript,
    ::testing::Values(ScriptRoad{"LaptopScreenFromTheSelection", "screen_laptop.jsonl", 1, false, {1, 11, 2, 11, 3, 11}},
                      ScriptRoad{"TabletBatteryFromTheSelection", "battery_tablet.jsonl", 1, true, {1, 11, 2, 11, 5, 11}},
                      ScriptRoad{"ScreenSceneOnItsOwnPlaysTheTablet", "screen_tablet.jsonl", 3, false, {3, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
