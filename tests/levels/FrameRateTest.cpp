// Every walkthrough of tests/levels/scripts, written for 60 frames a second, played by the game
// executable headless at other frame rates: each must end as it does at 60, with the same scenes
// entered and the same keys stored. Phones draw at 30 to 144 frames a second and a busy desktop
// drops to 40-50; a rub, a climb or an interlude that counted frames would leave a level unfinished.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/FrameRates.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/Walkthroughs.h"

namespace {

const std::filesystem::path kScripts = std::filesystem::path(REPAIRSHOP_TEST_DIR) / "levels" / "scripts";
using test::Walkthrough;

// How a run ended: its exit code and error, the scenes it entered and the preferences it left.
struct End {
  int exitCode = -1;
  std::string error;
  std::vector<int> scenes;
  nlohmann::json prefs;
};

End play(const Walkthrough& w, int fps) {
  test::TempDir dir;
  test::writeText(dir / "data" / "prefs.json", w.prefs);
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--fps", std::to_string(fps), "--scene",
                                   std::to_string(w.scene), "--ads", w.ads, "--input-script", w.script.string(),
                                   "--report", report.string(), "--data-dir", (dir / "data").string()});
  End end{r.exitCode, r.err, {}, nlohmann::json::object()};
  const std::string text = test::readText(report);
  if (!text.empty()) {
    const auto j = nlohmann::json::parse(text);
    end.scenes = j["scenes"].get<std::vector<int>>();
    end.prefs = j["prefs"];
  }
  return end;
}

class Walkthroughs : public ::testing::TestWithParam<test::FrameRate> {};

TEST_P(Walkthroughs, EachEndsAsItDoesAtSixty) {
  const int fps = GetParam().fps;
  for (const Walkthrough& w : test::walkthroughs()) {
    SCOPED_TRACE(w.script.filename().string() + ", ads " + w.ads);
    const End sixty = play(w, 60);
    ASSERT_EQ(sixty.exitCode, 0) << sixty.error;
    const End other = play(w, fps);
    EXPECT_EQ(other.exitCode, 0) << other.error;
    EXPECT_EQ(other.scenes, sixty.scenes);
    EXPECT_EQ(other.prefs, sixty.prefs) << "the keys stored";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, Walkthroughs, ::testing::ValuesIn(test::kFrameRates), test::rateName);

// A walkthrough added to the folder is played here too: it needs its row in walkthroughs.json.
TEST(WalkthroughTable, HoldsEveryScriptOfTheFolder) {
  std::set<std::string> inFolder, inTable;
  for (const auto& f : std::filesystem::directory_iterator(kScripts))
    if (f.path().extension() == ".jsonl") inFolder.insert(f.path().filename().string());
  for (const Walkthrough& w : test::walkthroughs()) inTable.insert(w.script.filename().string());
  EXPECT_EQ(inTable, inFolder);
}

}  // namespace
