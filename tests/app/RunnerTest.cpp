/*
 * Tests a run from command line to exit code. The RunnerTest fixture builds an argument list,
 * parses it and calls app::runGame, then judges the run by its exit code, its error text and the
 * report it leaves in a temporary folder. The plain Runner tests go one level lower and drive
 * app::playFrames or app::RunLimits with an engine of their own, mostly to see how the script, the
 * back end's pointer and the frame limit share control of a frame. Expected frame counts follow
 * from 60 frames a second.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Fixtures.h"
#include "app/HeadlessBackend.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "core/Random.h"
#include "platform/Engine.h"
#include "support/FixtureAssets.h"
#include "support/TempDir.h"

namespace {

using app::Options;

// A headless run of the fixture game through runGame, as the executable does it.
class RunnerTest : public testing::Test {
 protected:
  // BadAssetsExitTwoWithOneLine also calls this between its cases to put back the files it
  // spoiled, so it has to work more than once on the same folder.
  void SetUp() override {
    assets.addScene(0, apptest::fixtureScene());
    assets.addScene(1, apptest::fixtureScene());
  }

  // Puts the extra arguments last, which lets a test give a second --report that replaces the
  // first. An empty script means no --input-script at all, which is not the same as a script
  // without actions. Arguments that do not parse fail the test and give -1, as there are no
  // options to run with.
  int run(std::vector<std::string> extra, const std::string& script = "") {
    std::vector<std::string> args = {"--headless", "--assets", assets.root().string(), "--data-dir",
                                     data.path().string(), "--report", (dir / "report.json").string()};
    if (!script.empty()) {
      test::writeText(dir / "play.jsonl", script);
      args.insert(args.end(), {"--input-script", (dir / "play.jsonl").string()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    const auto o = app::parseOptions(args, error);
    EXPECT_TRUE(o) << error;
    if (!o) return -1;
    app::RunSetup setup;
    // The fixture scenes name component types such as SceneAfter, so these have to be registered
    // before the run loads a scene.
    setup.prepare = [](eng::Engine& e) { apptest::registerFixtures(e.registry()); };
    // Cleared for each run, so a test that runs several times reads only the latest messages.
    err.str("");
    return app::runGame(*o, setup, err);
  }

  // Reads the file afresh on each call. Every run in a test writes to the same path unless its
  // arguments name another, so call this before the next run.
  nlohmann::json report() { return nlohmann::json::parse(test::readText(dir / "report.json")); }

  test::FixtureAssets assets;
  // Preferences go to data; the report, the script and the screenshots go to dir.
  test::TempDir data, dir;
  std::ostringstream err;
};

TEST_F(RunnerTest, RunLengthFollowsTheOptionsAndTheScript) {
  struct Case {
    std::vector<std::string> args;
    std::string script;
    long frames;
  };
  // At 60 frames a second, 0.5 s is 30 frames. A script adds a tail of 60 frames after its last
  // action, so a file with only a comment plays 60 frames and not the default 600.
  const Case cases[] = {
      {{}, "", 600},                                       // 10 s without a script
      {{"--frames", "7"}, "", 7},
      {{"--seconds", "0.5"}, "", 30},
      {{}, "{\"wait\": 0.5}\n", 30 + 60},                  // 1 s after the last action
      {{}, "{\"tap\": [0, 0]}\n{\"wait\": 0}\n", 2 + 60},  // a tap is two frames
      {{}, "# nothing but a comment\n", 60},
      {{"--frames", "10"}, "{\"wait\": 5}\n", 10},         // the limit cuts a script short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " " + c.script);
    EXPECT_EQ(run(c.args, c.script), app::kExitOk) << err.str();
    EXPECT_EQ(report()["frames"], c.frames);
  }
}

TEST(RandomSeed, WindowRunsDifferHeadlessRunsRepeatAndSeedReplays) {
  auto options = [](std::vector<std::string> args) {
    std::string error;
    return *app::parseOptions(args, error);
  };
  // The two launch values differ by just 1, so even neighbouring launches must get different
  // seeds.
  const std::uint64_t launch1 = 1'766'500'000'000'000'000ull, launch2 = launch1 + 1;
  const Options window = options({}), headless = options({"--headless"});
  EXPECT_NE(app::randomSeed(window, launch1), app::randomSeed(window, launch2));
  EXPECT_EQ(app::randomSeed(headless, launch1), game::kFixedSeed);
  EXPECT_EQ(app::randomSeed(headless, launch2), game::kFixedSeed);
  // An explicit seed wins in both modes, whatever the launch value.
  for (const Options& o : {options({"--seed", "42"}), options({"--seed", "42", "--headless"})}) {
    EXPECT_EQ(app::randomSeed(o, launch1), 42u);
    EXPECT_EQ(app::randomSeed(o, launch2), 42u);
  }
}

TEST_F(RunnerTest, TheRunStartsTheRandomPicksFromItsSeed) {
  // The fixture game draws nothing, so the generator is left as the run seeded it.
  game::reseed(1);
  ASSERT_EQ(run({"--frames", "2", "--seed", "5"}), app::kExitOk) << err.str();
  // Comparing generators compares their whole state, so one number drawn during the run would
  // already make them differ.
  EXPECT_TRUE(game::random() == std::mt19937(5));
  ASSERT_EQ(run({"--frames", "2"}), app::kExitOk) << err.str();
  EXPECT_TRUE(game::random() == std::mt19937(game::kFixedSeed));
}

TEST_F(RunnerTest, StartsAtTheSceneAskedForAndFollowsLoads) {
  // 0.09 s is passed on frame 6 (0.1 s), not on frame 5 (0.083 s); hence the 6 + 60 frames
  // expected below, the 60 being the tail after the script.
  assets.addScene(2, apptest::fixtureScene({{{"type", "SceneAfter"}, {"scene", 1}, {"seconds", 0.09}}}));
  EXPECT_EQ(run({}, "{\"until_scene\": 0}\n"), app::kExitOk) << err.str();
  EXPECT_EQ(report()["scenes"], nlohmann::json({0}));  // already there: no frame
  EXPECT_EQ(report()["frames"], 60);
  EXPECT_EQ(run({"--scene", "2"}, "{\"until_scene\": 1, \"timeout\": 2}\n"), app::kExitOk) << err.str();
  EXPECT_EQ(report()["scenes"], nlohmann::json({2, 1}));
  EXPECT_EQ(report()["scene"], 1);
  EXPECT_EQ(report()["frames"], 6 + 60);
}

TEST_F(RunnerTest, EndsWhenTheGameQuits) {
  // 14 frames make 0.233 s and 15 make 0.25 s, so the game quits on frame 15, long before the
  // default 600. Quitting counts as a normal end.
  assets.addScene(0, apptest::fixtureScene({{{"type", "QuitAfter"}, {"seconds", 0.24}}}));
  EXPECT_EQ(run({}), app::kExitOk) << err.str();
  EXPECT_EQ(report()["frames"], 15);
}

TEST_F(RunnerTest, PreferencesGoToTheDataDir) {
  EXPECT_EQ(run({"--frames", "1"}), app::kExitOk);
  EXPECT_EQ(nlohmann::json::parse(test::readText(data / "prefs.json")), nlohmann::json({{"STARTED", 1}}));
}

TEST_F(RunnerTest, ScriptFailureExitsThreeNamingTheLineAndStillReports) {
  // The name is looked up only when the tap's turn comes, so the 0.25 s wait has already played
  // its 15 frames.
  EXPECT_EQ(run({}, "{\"wait\": 0.25}\n{\"tap\": \"nobody\"}\n"), app::kExitScriptFailed);
  EXPECT_NE(err.str().find("play.jsonl:2: no active object named \"nobody\""), std::string::npos) << err.str();
  EXPECT_EQ(report()["frames"], 15);

  EXPECT_EQ(run({}, "{\"wait\": 0.25}\n\n{\"wiat\": 1}\n"), app::kExitScriptFailed);
  EXPECT_NE(err.str().find("play.jsonl:3: unknown action \"wiat\""), std::string::npos) << err.str();
  EXPECT_EQ(report()["frames"], 0);  // checked before the first frame

  // Nothing in this scene loads scene 1, so the wait gives up after 0.5 s, which is 30 frames.
  EXPECT_EQ(run({}, "{\"until_scene\": 1, \"timeout\": 0.5}\n"), app::kExitScriptFailed);
  EXPECT_NE(err.str().find("play.jsonl:1: scene 1 not reached within 0.5 s"), std::string::npos) << err.str();
  EXPECT_EQ(report()["frames"], 30);
}

TEST_F(RunnerTest, BadAssetsExitTwoWithOneLine) {
  struct Case {
    std::function<void()> spoil;
    std::vector<std::string> args;
    std::string message;
  };
  // Each case damages the assets or asks for a scene that is not listed. The message is the part
  // of the error that must name the culprit: the file, and for a bad field the object and the
  // field as well.
  const Case cases[] = {
      {[&] { test::writeText(assets.root() / "scenes" / "build.json", "{"); }, {}, "build.json"},
      {[&] { std::filesystem::remove(assets.root() / "scenes" / "build.json"); }, {}, "cannot read the scene list"},
      {[&] { assets.addSceneText(0, "{\"objects\": [ {\"name\": \"a\", \"wings\": 2} ]}"); }, {},
       "scene0.json: object \"a\": field \"wings\": unknown object key"},
      {[&] { assets.addSceneText(0, "{\"objects\": ["); }, {}, "scene0.json: malformed JSON"},
      {[] {}, {"--scene", "5"}, "scene 5 is not in the scene list"},
  };
  for (const auto& c : cases) {
    // Undoes the previous case's damage. Without it the broken or deleted build.json would stop
    // the later cases before they reached their own fault.
    SetUp();
    c.spoil();
    EXPECT_EQ(run(c.args), app::kExitBadArguments);
    const std::string e = err.str();
    EXPECT_NE(e.find(c.message), std::string::npos) << e;
    // Exactly one newline, so the user sees one line and not a chain of follow-up errors.
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_EQ(report()["frames"], 0);
  }
}

TEST_F(RunnerTest, ArgumentsThatCannotBeServedExitTwo) {
  // These options parse well and fail only when the output is due. A film strip numbers its
  // pictures between stem and extension, so s.png gives s-0001.png first. The last case relies on
  // its --report overriding the one run() has already passed.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--screenshot", (dir / "s.png").string(), "--at", "0.1"}, "could not write the screenshot"},
      {{"--screenshot", (dir / "s.png").string(), "--screenshot-every", "0.1", "--seconds", "0.3"},
       "could not write the screenshot " + (dir / "s-0001.png").string()},
      {{"--report", (dir / "no" / "such" / "r.json").string()}, "cannot write the report"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(run(args), app::kExitBadArguments) << message;
    EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
  }
}

TEST(Runner, WindowRunsNeedTheDesktopFrontEnd) {
  app::Options o;  // not headless
  std::ostringstream err;
  EXPECT_EQ(app::runGame(o, {}, err), app::kExitBadArguments);
  EXPECT_NE(err.str().find("--headless"), std::string::npos);
}

// A back end that keeps its own pointer down at one spot and records what each frame saw.
class RecordingBackend : public eng::Backend {
 public:
  // Sets its pointer again on every poll, so a script has to be applied after the poll in each
  // frame to win. Returning false closes the window: with closeAfter at 3, the first three polls
  // go on and the fourth ends the run.
  bool pollInput(eng::Engine& e) override {
    e.input().setPointer({600, 400}, true);
    return frames.size() < closeAfter;
  }
  float frameSeconds() override { return 1.f / 60; }
  // Records the input as it stands once the frame has played, after any script has had its say.
  void present(eng::Engine& e) override {
    frames.push_back({e.input().pointerPosition(), e.input().pointerHeld()});
  }
  struct Frame {
    eng::Vec2 pointer;
    bool held;
  };
  std::vector<Frame> frames;
  // High enough that a test which does not set it ends by its frame limit instead.
  std::size_t closeAfter = 1000;
};

TEST(Runner, ScriptOverridesTheBackEndPointerWhileItRuns) {
  eng::Engine e({});
  RecordingBackend backend;
  std::string error;
  auto script = app::InputScript::parse("{\"tap\": [-4.8, -3.2]}\n{\"wait\": 0.05}", "s", error);
  ASSERT_TRUE(script) << error;
  app::RunLimits limits;
  limits.frames = 8;
  EXPECT_EQ(app::playFrames(e, backend, limits, &*script), app::RunEnd::Limit);
  ASSERT_EQ(backend.frames.size(), 8u);
  // Tap (2 frames) and wait (3 frames) at the bottom-left corner, then the back end's pointer.
  for (std::size_t k = 0; k < 8; ++k) {
    // The two tap frames and the three of the 0.05 s wait are frames 0 to 4. The pointer is down
    // only on frame 0 and let go on frame 1; from frame 5 the back end's held pointer shows again.
    const bool scripted = k < 5;
    EXPECT_EQ(backend.frames[k].pointer, scripted ? eng::Vec2(0, 0) : eng::Vec2(600, 400)) << k;
    EXPECT_EQ(backend.frames[k].held, !scripted ? true : k == 0) << k;
  }
}

TEST(Runner, APlayersWindowRunLastsUntilItIsClosed) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool endsByItself;
  };
  const Case cases[] = {
      {"window, no limit", {}, false},
      {"headless, no limit", {"--headless"}, true},
      {"window with --seconds", {"--seconds", "2"}, true},
      {"window with a script", {"--input-script", "s.jsonl"}, true},
      {"window screenshot", {"--screenshot", "s.png"}, true},
      {"window film strip", {"--screenshot", "s.png", "--screenshot-every", "2"}, true},
  };
  eng::Engine e({});
  // 40 steps of a third of a second make 13.3 s, beyond the 10 s a headless run gets by default.
  for (int i = 0; i < 40; ++i) e.frame(1.f / 3);  // 13 s of play, past every default limit
  for (const Case& c : cases) {
    std::string error;
    const auto o = app::parseOptions(c.args, error);
    ASSERT_TRUE(o) << c.name << ": " << error;
    // The options are only parsed and turned into limits, so the script and picture files named
    // above need not exist.
    EXPECT_EQ(app::RunLimits::from(*o).reached(e, nullptr), c.endsByItself) << c.name;
  }
}

TEST(Runner, StopsWhenTheWindowCloses) {
  eng::Engine e({});
  RecordingBackend backend;
  backend.closeAfter = 3;
  // Empty limits never end a run, so only the back end's refusal to go on can stop this one.
  EXPECT_EQ(app::playFrames(e, backend, {}, nullptr), app::RunEnd::WindowClosed);
  EXPECT_EQ(e.time().frameCount, 3);
}

TEST(Runner, HeadlessBackEndReleasesAPointerLeftDown) {
  eng::Engine e({});
  app::HeadlessBackend backend;
  std::string error;
  // A press without a release: the script ends with the pointer down, and it is then up to the
  // back end to let go.
  auto script = app::InputScript::parse("{\"press\": [0, 0]}", "s", error);
  ASSERT_TRUE(script);
  app::RunLimits limits;
  limits.frames = 1;
  app::playFrames(e, backend, limits, &*script);
  EXPECT_TRUE(e.input().pointerHeld());
  // The limit counts the engine's frames in total, not those of this call, so each call here plays
  // one more frame. The script keeps its place between calls and does not press again: frame 1
  // holds, frame 2 reports the release and frame 3 is idle.
  limits.frames = 2;
  app::playFrames(e, backend, limits, &*script);
  EXPECT_TRUE(e.input().pointerUp());
  limits.frames = 3;
  app::playFrames(e, backend, limits, &*script);
  EXPECT_FALSE(e.input().pointerUp() || e.input().pointerHeld() || e.input().pointerDown());
}

}  // namespace
