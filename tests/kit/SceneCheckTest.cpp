// The scene checker: every scene file of the build list must hold the objects its components look
// up by name. The first test checks the game's own scenes, so scenes added later are checked too.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "app/registry/GameRegistry.h"
#include "kit/SceneChecker.h"
#include "kit/SceneNeeds.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "support/TempDir.h"

using namespace eng;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Runs the scene checker over the game's own assets, then over small scene trees written to a
// temporary folder. The checker loads each scene of the build list with the given component types
// registered, compares it with what those types say they need, and returns one line per fault. The
// later tests pin those lines word for word where they can, along with the order in which they
// come. Here each fault becomes its own test failure, so one run shows them all.
TEST(SceneFilesTest, EverySceneOfTheBuildListHoldsWhatItsComponentsLookUp) {
  const auto faults = kit::checkSceneFiles(REPAIRSHOP_SOURCE_ASSETS, &registerGameComponents);
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

// ---- The checker itself, on scenes written for it -------------------------------------------------

class LooksUp : public Component {
  ENG_COMPONENT(LooksUp)
 public:
  // Static, so the needs can be read from the type without an object of it. The list has one need
  // of each kind: numbered names, a component on a named object, a name for one device only, names
  // tied to another object, and a component on whatever object.
  static std::vector<kit::NameNeed> sceneNeeds() {
    using namespace kit;
    // Both ends count: this asks for screw1, screw2, screw3 and screw4.
    return {numbered("screw", 1, 4),
            object("task").carrying("ParticleSystem"),
            object("tabletFrame").onlyFor("tablet"),
            numbered("pointer_", 1, 2).onlyWith("s3_Screen"),
            someComponent("SoundManager")};
  }
};
ENG_REFLECT(LooksUp) {}

struct SceneCheckerTest : ::testing::Test {
  // This must stay above dir, which refers to its path; members are set up in the order they are
  // declared.
  test::TempDir tmp{"scene-check"};
  const fs::path& dir = tmp.path();
  void write(const std::string& rel, const json& j) { test::writeText(dir / rel, j.dump(2)); }
  // The device list is written even when it is empty, because the checker refuses a scene that has
  // none.
  static json scene(json objects, json devices = json::array()) {
    return json{{"devices", std::move(devices)}, {"objects", std::move(objects)}};
  }
  static json obj(const std::string& name, json extra = json::object()) {
    extra["name"] = name;
    return extra;
  }
  // The game's types are registered as well, because the scenes use SoundManager and would not
  // load without it.
  std::vector<std::string> check() {
    return kit::checkSceneFiles(dir, [](ComponentRegistry& r) {
      registerGameComponents(r);
      kit::registerType<LooksUp>(r);
    });
  }
  // A scene with everything LooksUp needs except the names in `without`.
  json complete(const std::set<std::string>& without = {}, bool withController = false,
                json devices = json::array()) {
    json objects = json::array();
    auto add = [&](const std::string& name, json extra = json::object()) {
      // A name in the without set is skipped here, so a test takes away one object and leaves the
      // rest of the scene whole.
      if (!without.count(name)) objects.push_back(obj(name, extra));
    };
    add("user", json{{"components", {{{"type", "LooksUp"}}}}});
    for (int n = 1; n <= 4; ++n) add("screw" + std::to_string(n));
    // The "particles" entry is what gives the object its ParticleSystem; a bare "task" fails the
    // check.
    add("task", json{{"particles", json::object()}});
    add("tabletFrame");
    add("sound", json{{"components", {{{"type", "SoundManager"}}}}});
    // No pointer_ objects are ever added, so a scene with s3_Screen lacks pointer_1 and pointer_2,
    // while one without it does not need them.
    if (withController) add("s3_Screen");
    return scene(objects, std::move(devices));
  }
};

TEST_F(SceneCheckerTest, NamesTheSceneAndTheMissingObjectAndSkipsFilesNotWrittenYet) {
  // The absent file and the null entry give no fault but keep their places, so 03_b.json is
  // reported as scene 3 and not as scene 1.
  write("scenes/build.json", json{{"scenes", {"00_a.json", "01_absent.json", nullptr, "03_b.json"}}});
  write("scenes/00_a.json", complete());
  write("scenes/03_b.json", complete({"screw3", "sound"}));
  EXPECT_EQ(check(), (std::vector<std::string>{
                         "03_b.json (scene 3): LooksUp needs object \"screw3\"",
                         "03_b.json (scene 3): LooksUp needs some object with a SoundManager",
                     }));
}

TEST_F(SceneCheckerTest, ConditionsDecideWhichNamesAScenesNeeds) {
  // The scene files say which devices they play; the index no longer matters.
  write("scenes/build.json", json{{"scenes", {"00_laptop.json", "01_tablet.json", "02_both.json", "03_menu.json"}}});
  // No scene here has a tabletFrame, and only those that list the tablet are faulted for it. The
  // laptop scene is faulted for its two pointers instead, as it alone has s3_Screen. The menu
  // lists no device and passes.
  write("scenes/00_laptop.json", complete({"tabletFrame"}, true, {"laptop"}));
  write("scenes/01_tablet.json", complete({"tabletFrame"}, false, {"tablet"}));
  write("scenes/02_both.json", complete({"tabletFrame"}, false, {"laptop", "tablet"}));
  write("scenes/03_menu.json", complete({"tabletFrame"}));
  EXPECT_EQ(check(), (std::vector<std::string>{
                         "00_laptop.json (scene 0): LooksUp needs object \"pointer_1\"",
                         "00_laptop.json (scene 0): LooksUp needs object \"pointer_2\"",
                         "01_tablet.json (scene 1): LooksUp needs object \"tabletFrame\"",
                         "02_both.json (scene 2): LooksUp needs object \"tabletFrame\"",
                     }));
}

TEST_F(SceneCheckerTest, RefusesASceneWithoutADeviceList) {
  write("scenes/build.json", json{{"scenes", {"00_new.json"}}});
  json s = complete();
  // Taking the key out is not the same as leaving the list empty: an empty list passes the check.
  s.erase("devices");
  write("scenes/00_new.json", s);
  EXPECT_EQ(check(), (std::vector<std::string>{
                         "00_new.json (scene 0): no device list (the scene file needs \"devices\": [...])"}));
}

TEST_F(SceneCheckerTest, TheLoaderRefusesAMalformedDeviceList) {
  struct Case {
    const char* name;
    json devices;
    const char* error;
  };
  const Case cases[] = {
      {"not a list", "laptop", "field \"devices\": expected a list of device names"},
      {"not a name", json{"laptop", 3}, "field \"devices\": expected a list of device names"},
      {"unknown device", json{"phone"},
       "field \"devices\": unknown device \"phone\" (known: laptop, tablet, tv, fridge, camera)"},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so nothing from an earlier refusal can carry over.
    EngineConfig cfg;
    Engine e(cfg);
    registerGameComponents(e.registry());
    std::string error;
    EXPECT_FALSE(e.enterSceneJson(json{{"devices", c.devices}, {"objects", json::array()}}, "x.json", 0, &error))
        << c.name;
    // The message is compared whole, with the source name given to the call in front of it.
    EXPECT_EQ(error, std::string("x.json: ") + c.error) << c.name;
  }
}

TEST(SceneDevicesTest, TheEngineKeepsTheCurrentScenesDevices) {
  EngineConfig cfg;
  Engine e(cfg);
  registerGameComponents(e.registry());
  ASSERT_TRUE(e.enterSceneJson(json{{"devices", {"tv", "tv", "camera"}}, {"objects", json::array()}}, "a", 0));
  // The second "tv" is dropped and the order of the list is kept.
  EXPECT_EQ(kit::devicesPlayedIn(e), (std::vector<std::string>{"tv", "camera"}));
  // The loader accepts a scene without a list, unlike the checker. The engine then answers null
  // and does not keep the devices of the scene before.
  ASSERT_TRUE(e.enterSceneJson(json{{"objects", json::array()}}, "b", 1));
  EXPECT_EQ(e.sceneDevices(), nullptr);
}

TEST_F(SceneCheckerTest, ReportsAMissingComponentAndASceneThatDoesNotLoad) {
  write("scenes/build.json", json{{"scenes", {"00_a.json", "01_broken.json"}}});
  json a = complete({"task"});
  // The object is there by name but has no particles, so the fault names the missing component and
  // not a missing object.
  a["objects"].push_back(obj("task"));
  write("scenes/00_a.json", a);
  test::writeText(dir / "scenes/01_broken.json", R"({"objects": [{"name": "x", "bogus": 1}]})");
  const auto faults = check();
  // This has to stop the test on a wrong count, since the lines below index both faults.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "00_a.json (scene 0): LooksUp needs a ParticleSystem on object \"task\"");
  // Only the start of the line and the offending key are checked, so the loader's own wording may
  // change. rfind from position 0 returning 0 means the line begins with that text.
  EXPECT_EQ(faults[1].rfind("01_broken.json (scene 1): ", 0), 0u) << faults[1];
  EXPECT_NE(faults[1].find("bogus"), std::string::npos) << faults[1];
}

}  // namespace

namespace {

// A target for the buttons, with one method that takes no number and one that takes an int, so
// that both ways of sending a tap can match or fail.
class Receiver : public eng::Component {
  ENG_COMPONENT(Receiver)
 public:
  void go() {}
  void pick(int) {}
};
ENG_REFLECT(Receiver) {
  // The names given here are the ones a button's text is matched against.
  r.method("go", &Receiver::go);
  r.method("pick", &Receiver::pick);
}

TEST(SceneCheckerButtons, ATapThatReachesNoMethodIsRefusedNamingTheButtonAndTheMethod) {
  test::TempDir tmp{"scene-check"};
  // Each button gets the same type and target, so the cases differ only in the method they send
  // and in whether they carry an ObjectNumber.
  auto button = [](const char* name, json fields) {
    fields["type"] = "ToolButton";
    fields["targetObject"] = "ctrl";
    return json{{"name", name}, {"components", json::array({fields})}};
  };
  const json scene = {{"devices", json::array()},
                      {"objects",
                       {{{"name", "ctrl"}, {"components", {{{"type", "Receiver"}}}}},
                        button("plain", {{"TouchUp", "go"}}),
                        button("numbered", {{"TouchUp", "pick"}, {"ObjectNumber", 2}}),
                        button("typo", {{"TouchDown", "og"}}),
                        button("unnumbered", {{"TouchUp", "pick"}})}}};
  test::writeText(tmp / "scenes/build.json", json{{"scenes", {"00_b.json"}}}.dump());
  test::writeText(tmp / "scenes/00_b.json", scene.dump());
  std::vector<std::string> faults;
  // Only the lines about sent taps are kept, so other faults in this small scene do not count.
  for (const std::string& f : kit::checkSceneFiles(tmp.path(), [](ComponentRegistry& r) {
         registerGameComponents(r);
         r.add<Receiver>();
       }))
    if (f.find(" sends ") != std::string::npos) faults.push_back(f);
  // "plain" sends go without a number and "numbered" sends pick with 2, so both match. "typo"
  // names a method that does not exist. "unnumbered" names pick, which exists but needs a number
  // the button does not have.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "00_b.json (scene 0): ToolButton on object \"typo\" sends \"og\" to object \"ctrl\", "
                        "which has no method \"og\"",
                        "00_b.json (scene 0): ToolButton on object \"unnumbered\" sends \"pick\" to object "
                        "\"ctrl\", which has no method \"pick\" that takes no number (the button has no "
                        "ObjectNumber)"}));
}

}  // namespace
