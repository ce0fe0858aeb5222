// Damaged files of every kind the game reads — scene files, the scene list, input scripts and the
// preferences — each refused with one line that names the file (and the object, field or line), with
// the run's usual exit code, never a crash or a run that never ends. The fixtures are in bad-files/.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Fixtures.h"
#include "app/Runner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/FixtureAssets.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(REPAIRSHOP_TEST_DIR) / "app" / "bad-files";

class BadFiles : public testing::Test {
 protected:
  void SetUp() override {
    assets = std::make_unique<test::FixtureAssets>();
    assets->addScene(0, apptest::fixtureScene());
    assets->addScene(1, apptest::fixtureScene());
  }

  fs::path scenes() const { return assets->root() / "scenes"; }

  int run(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--assets", assets->root().string(), "--data-dir",
                                     data.path().string(), "--frames", "30"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    const auto o = app::parseOptions(args, error);
    EXPECT_TRUE(o) << error;
    if (!o) return -1;
    app::RunSetup setup;
    setup.prepare = [](eng::Engine& e) { apptest::registerFixtures(e.registry()); };
    err.str("");
    return app::runGame(*o, setup, err);
  }

  std::unique_ptr<test::FixtureAssets> assets;
  test::TempDir data, dir;
  std::ostringstream err;
};

TEST_F(BadFiles, EachIsRefusedWithOneLineAndItsExitCode) {
  struct Case {
    std::string name;
    std::function<std::vector<std::string>()> spoil;  // puts the bad file in place; extra arguments
    int exitCode;
    std::string line;  // a part of the one line on stderr
  };
  auto scene = [&](const char* fixture) {
    return [this, fixture] {
      assets->addSceneText(0, test::readText(kFixtures / fixture));
      return std::vector<std::string>{};
    };
  };
  auto list = [&](const char* fixture) {
    return [this, fixture] {
      test::writeText(scenes() / "build.json", test::readText(kFixtures / fixture));
      return std::vector<std::string>{};
    };
  };
  auto script = [&](const char* fixture) {
    return [fixture] { return std::vector<std::string>{"--input-script", (kFixtures / fixture).string()}; };
  };
  const std::string s0 = (fs::path("scenes") / "scene0.json").string();
  const Case cases[] = {
      {"scene: a number beyond any type", scene("scene-number-beyond-double.json"), 2, s0 + ": malformed JSON"},
      {"scene: a number beyond float", scene("scene-number-beyond-float.json"), 2,
       s0 + ": object \"a\": field \"position\": number out of range"},
      {"scene: an integer beyond 32 bits", scene("scene-integer-beyond-int.json"), 2,
       "object \"a\": field \"sprite.sortingOrder\": number out of range"},
      {"scene: a sprite that does not exist", scene("scene-sprite-missing.json"), 2,
       "object \"a\": field \"sprite.sprite\": no sprite \"nope/none\""},
      {"scene: an empty sprite path", scene("scene-sprite-empty.json"), 2,
       "object \"a\": field \"sprite.sprite\": empty sprite path"},
      {"scene: a sprite path leaving the assets", scene("scene-sprite-leaves-assets.json"), 2,
       "field \"sprite.sprite\": \"../../../etc/passwd\": no asset path may leave the assets folder"},
      {"scene: an absolute frame path", scene("scene-frame-absolute.json"), 2,
       "field \"sprite.frames[0]\": \"/tmp/x\": no asset path may leave the assets folder"},
      {"scene: a clip path leaving the assets", scene("scene-clip-leaves-assets.json"), 2,
       "field \"audio.clip\": \"../audio/click1\": no asset path may leave the assets folder"},
      {"scene: a folder in place of the file",
       [&] {
         fs::remove(scenes() / "scene0.json");
         fs::create_directories(scenes() / "scene0.json");
         return std::vector<std::string>{};
       },
       2, s0 + ": cannot read the scene file (a folder, not a file)"},
      {"scene: children nested thousands deep",
       [&] {
         std::string text = "{\"objects\": [";
         for (int i = 0; i < 5000; ++i) text += "{\"name\": \"n\", \"children\": [";
         for (int i = 0; i < 5000; ++i) text += "]}";
         assets->addSceneText(0, text + "]}");
         return std::vector<std::string>{};
       },
       2, "object \"n\": field \"children\": objects nested deeper than 100 levels"},
      {"scene: met during play, from a scene that asks for it",
       [&] {
         assets->addScene(0, apptest::fixtureScene({{{"type", "SceneAfter"}, {"scene", 1}, {"seconds", 0.1}}}));
         assets->addSceneText(1, "{\"objects\": [{\"name\": \"b\", \"wings\": 1}]}");
         return std::vector<std::string>{"--frames", "600"};
       },
       2, "scene1.json: object \"b\": field \"wings\": unknown object key"},
      {"list: a number beyond any type", list("list-number-beyond-double.json"), 2, "build.json: malformed JSON"},
      {"list: an entry that is not a name", list("list-entry-not-a-name.json"), 2,
       "build.json: field \"scenes[1]\": expected a scene file name or null"},
      {"list: an entry leaving the scenes folder", list("list-entry-leaves-scenes.json"), 2,
       "field \"scenes[0]\": \"../scenes/scene0.json\": no scene file may be outside the scenes folder"},
      {"list: an entry naming a folder",
       [&] {
         fs::create_directories(scenes() / "folder");
         test::writeText(scenes() / "build.json", test::readText(kFixtures / "list-entry-a-folder.json"));
         return std::vector<std::string>{};
       },
       2, "folder: cannot read the scene file (a folder, not a file)"},
      {"list: a folder in place of the list",
       [&] {
         fs::remove(scenes() / "build.json");
         fs::create_directories(scenes() / "build.json");
         return std::vector<std::string>{};
       },
       2, "build.json: cannot read the scene list (a folder, not a file)"},
      {"script: a wait of 1e9 s", script("script-wait-too-long.jsonl"), 3,
       "script-wait-too-long.jsonl:1: \"wait\" expects a number of seconds from 0 to 600"},
      {"script: a hold of 1e12 s", script("script-hold-too-long.jsonl"), 3,
       "script-hold-too-long.jsonl:2: \"hold\" expects a number of seconds from 0 to 600"},
      {"script: a move of a day", script("script-move-too-long.jsonl"), 3,
       "script-move-too-long.jsonl:1: \"seconds\" expects a number of seconds from 0 to 600"},
      {"script: a time-out of 1e300 s", script("script-timeout-too-long.jsonl"), 3,
       "script-timeout-too-long.jsonl:1: \"timeout\" expects a number of seconds from 0 to 600"},
      {"script: a number beyond any type", script("script-number-beyond-double.jsonl"), 3,
       "script-number-beyond-double.jsonl:1: a number too large to read"},
      {"script: missing", [&] { return std::vector<std::string>{"--input-script", (dir / "none.jsonl").string()}; },
       3, "none.jsonl: cannot read the input script: no such file"},
      {"script: a folder",
       [&] {
         fs::create_directories(dir / "folder.jsonl");
         return std::vector<std::string>{"--input-script", (dir / "folder.jsonl").string()};
       },
       3, "folder.jsonl: cannot read the input script: it is a folder"},
      {"prefs: a value beyond 32 bits",
       [&] {
         test::writeText(data / "prefs.json", test::readText(kFixtures / "prefs-beyond-32-bits.json"));
         return std::vector<std::string>{};
       },
       0, "value of \"Privacy\" does not fit in 32 bits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const auto& e : fs::directory_iterator(data.path())) fs::remove_all(e.path());
    const auto extra = c.spoil();
    EXPECT_EQ(run(extra), c.exitCode);
    const std::string e = err.str();
    EXPECT_NE(e.find(c.line), std::string::npos) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
  }
}

TEST_F(BadFiles, ASceneThatFailsDuringPlayIsLoggedOnceAndEndsTheRunAtOnce) {
  assets->addScene(0, apptest::fixtureScene({{{"type", "SceneAfter"}, {"scene", 1}, {"seconds", 0.1}}}));
  assets->addSceneText(1, "{\"objects\": [");
  const fs::path report = dir / "r.json";
  EXPECT_EQ(run({"--frames", "600", "--report", report.string()}), app::kExitBadArguments);
  const auto r = nlohmann::json::parse(test::readText(report));
  EXPECT_EQ(r["scene"], 0);  // the scene that asked stays
  EXPECT_LT(r["frames"].get<int>(), 10);
  int errors = 0;
  for (const auto& line : r["log"]) errors += line.get<std::string>().find("scene1.json") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

TEST(BadPrefs, EveryBadCopyIsKeptUnderItsOwnName) {
  test::TempDir data;
  eng::Log log;
  for (int i = 0; i < 3; ++i) {
    test::writeText(data / "prefs.json", "{\"Privacy\": " + std::string(i, '[') + "\n");
    eng::Prefs prefs(log);
    prefs.open(data.path());
    EXPECT_TRUE(prefs.all().empty());
  }
  int copies = 0;
  for (const auto& e : fs::directory_iterator(data.path()))
    copies += e.path().filename().string().rfind("prefs.json.bad-", 0) == 0;
  EXPECT_EQ(copies, 3);  // three in (almost surely) the same second
}

}  // namespace
