// The game executable itself, run headless on a fixture assets folder.
#include <gtest/gtest.h>

#include "support/FixtureAssets.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Each test gets its own fixture object, so its folders belong to that test alone. SetUp fills
// scene 0, a test puts its script in dir, run() starts the process, and the checks read the exit
// code, the error text and the JSON report.
class Binary : public testing::Test {
 protected:
  void SetUp() override {
    // Built-in components only: the executable knows none of the test fixtures.
    assets.addScene(0, {{"objects",
                         {{{"name", "panel"}, {"position", {1, 2, 0}}, {"sprite", {{"color", {1, 1, 1, 0.5}}}}},
                          {{"name", "button"}, {"position", {-2, 0, 0}}, {"collider", {{"size", {1, 1, 0.2}}}}}}}});
  }

  // args is taken by value because the executable's path goes in front; the caller's list stays as
  // it was for another run.
  test::ProcessResult run(std::vector<std::string> args, const std::vector<std::string>& unset = {}) {
    args.insert(args.begin(), REPAIRSHOP_BINARY);
    return test::runProcess(args, unset);
  }
  std::vector<std::string> headless() {
    return {"--headless", "--assets", assets.root().string(), "--data-dir", data.path().string()};
  }

  test::FixtureAssets assets;
  test::TempDir data, dir;
};

TEST_F(Binary, PlaysAScriptAndWritesTheReport) {
  test::writeText(dir / "play.jsonl", "# tap the button, then drag across the panel\n"
                                      "{\"tap\": \"button\"}\n"
                                      "{\"press\": [0, 0]}\n"
                                      "{\"move\": \"panel\", \"seconds\": 0.5}\n"
                                      "{\"release\": true}\n");
  auto args = headless();
  args.insert(args.end(), {"--input-script", (dir / "play.jsonl").string(), "--report", (dir / "r.json").string()});
  const auto r = run(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(test::readText(dir / "r.json"));
  EXPECT_EQ(report["scene"], 0);
  EXPECT_EQ(report["scenes"], nlohmann::json({0}));
  // The terms follow the script at 60 frames a second: 2 for the tap, 1 for the press, 30 for the
  // move (0.5 s * 60), 1 for the release, then 60 more after the last line. The total is 94, so
  // the time below is 94 / 60, about 1.567 s.
  EXPECT_EQ(report["frames"], 2 + 1 + 30 + 1 + 60);
  EXPECT_NEAR(report["seconds"].get<double>(), 94.0 / 60, 1e-4);
  // Stops on a wrong count, since the indexing below must not run past the end of the array.
  ASSERT_EQ(report["objects"].size(), 2u);
  EXPECT_EQ(report["objects"][0], nlohmann::json({{"name", "panel"},
                                                  {"active", true},
                                                  {"position", {1.0, 2.0, 0.0}},
                                                  {"alpha", 0.5},
                                                  {"bounds", nullptr},  // a sprite that names no picture
                                                  {"sortingOrder", 0}}));
  // The button has a collider but no sprite, so its alpha is null rather than a number.
  EXPECT_EQ(report["objects"][1]["alpha"], nullptr);
}

TEST_F(Binary, ScriptFailureExitsThree) {
  test::writeText(dir / "play.jsonl", "{\"wait\": 0.1}\n{\"tap\": \"nobody\"}\n");
  auto args = headless();
  args.insert(args.end(), {"--input-script", (dir / "play.jsonl").string(), "--report", (dir / "r.json").string()});
  const auto r = run(args);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("play.jsonl:2: no active object named \"nobody\""), std::string::npos) << r.err;
  // A failed script still leaves a report. It counts the wait, 0.1 s * 60 = 6 frames, and none for
  // the tap that found no object.
  EXPECT_EQ(nlohmann::json::parse(test::readText(dir / "r.json"))["frames"], 6);
}

TEST_F(Binary, BadArgumentsAndAssetsExitTwo) {
  auto r = run({"--headless", "--frames", "many"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--frames expects"), std::string::npos) << r.err;
  // One line that points to --help, not the whole usage.
  EXPECT_EQ(r.err, "repairshop: --frames expects a number of frames (1 or more), not \"many\" (see repairshop --help)\n");

  // The arguments are good this time, so exit code 2 comes from the scene: an unknown key is an
  // error, not something to skip.
  assets.addSceneText(0, "{\"objects\": [{\"name\": \"x\", \"sprite\": {\"colour\": 1}}]}");
  r = run(headless());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "repairshop: " + (assets.root() / "scenes" / "scene0.json").string() +
                       ": object \"x\": field \"sprite.colour\": unknown field of SpriteRenderer\n");
}

TEST_F(Binary, WithoutADisplayAWindowRunPointsToHeadless) {
  // Without the display variables the result does not depend on whether the machine running the
  // tests has a screen.
  const auto r = run({"--assets", assets.root().string(), "--data-dir", data.path().string()},
                     {"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(Binary, HelpGoesToStandardOutput) {
  const auto r = run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  // rfind from position 0 can match only there, so the output must begin with this text.
  EXPECT_EQ(r.out.rfind("usage: repairshop", 0), 0u);
}

// --language speaks a language for the run without keeping it; a code the game lacks is a bad argument
// naming the languages it has.
TEST_F(Binary, TheLanguageOfARun) {
  // Unlike headless(), this passes no --assets, so the fixture scene plays no part.
  const std::vector<std::string> real = {"--headless", "--frames", "2", "--data-dir", data.path().string(), "--report",
                                         (dir / "r.json").string()};
  auto args = real;
  args.insert(args.end(), {"--language", "de-CH"});
  auto r = run(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(test::readText(dir / "r.json"));
  // de-CH is not in the list of languages checked below, but de is, so the region is dropped.
  EXPECT_EQ(report["language"], "de");
  EXPECT_FALSE(report["prefs"].contains("Language"));

  args = real;
  args.insert(args.end(), {"--language", "tlh"});
  r = run(args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--language \"tlh\": the game has no such language (it has en, de, es, fr, it, pt-BR)"),
            std::string::npos)
      << r.err;
}

}  // namespace
