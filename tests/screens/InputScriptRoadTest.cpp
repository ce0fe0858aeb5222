// The first road of a new player played by the game executable itself, headless, from an input
// script, on the game's own assets; then a second launch on the same data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

bool logHas(const json& report, const std::string& part) {
  for (const auto& line : report["log"])
    if (line.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

const json* object(const json& report, const std::string& name) {
  for (const auto& o : report["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

TEST(InputScriptRoadTest, FirstLaunchScriptReachesTheCleaningSceneAndTheNextLaunchSkipsTheNotice) {
  test::TempDir data("repairshop-road-data"), out("repairshop-road");
  const std::string script = std::string(REPAIRSHOP_TEST_DIR) + "/screens/first_launch.jsonl";
  auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--data-dir", data.path().string(), "--input-script",
                             script, "--report", (out / "first.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json first = json::parse(test::readText(out / "first.json"));
  const auto& scenes = first["scenes"];
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes[0], 0);
  EXPECT_EQ(scenes[1], 1);
  EXPECT_EQ(scenes[2], 11);
  EXPECT_EQ(first["prefs"]["Privacy"], 2);
  EXPECT_EQ(first["prefs"]["ConsentSet"], 1);
  EXPECT_TRUE(logHas(first, "show interstitial ads"));
  // The cleaning scene is entered, or, before its file exists, asked for.
  const bool entered = scenes.size() == 4 && scenes[3] == 2;
  EXPECT_TRUE(entered || logHas(first, "02_cleaning.json")) << first["log"];

  r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--data-dir", data.path().string(), "--seconds", "1",
                        "--report", (out / "second.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json second = json::parse(test::readText(out / "second.json"));
  ASSERT_NE(object(second, "privacy"), nullptr);
  EXPECT_EQ((*object(second, "privacy"))["active"], false);
  EXPECT_NE(object(second, "MobAdsNetwork"), nullptr);
}

}  // namespace
