// Parts: the scene objects a component names once, as typed fields bound when the scene loads; and
// pieces, the objects of another file taken in under a parent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Part.h"
#include "platform/Physics.h"
#include "support/TempDir.h"

using namespace eng;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// What a tool carries once it is handed out: it needs a slot of its own.
class Carried : public Component {
  ENG_COMPONENT(Carried)
 public:
  Part<GameObject> slot{this, "slot"};
};
ENG_REFLECT(Carried) {}

// A part that also tells which component type will be attached to its object later. The scene
// check follows that type's own parts too, so what it needs must be in the scene before any such
// component exists.
template <class D>
class HandedOut : public Part<GameObject> {
 public:
  using Part<GameObject>::Part;
  // Only D's static type is given, since no D exists while the scene is checked. For
  // HandedOut<Carried> this is what makes a scene without "slot" fail on behalf of Keeper.
  std::vector<const TypeInfo*> attachesLater() const override { return {&D::staticType()}; }
};

// Holds one of each kind of part, so scene() must supply an object for every name used here.
class Keeper : public Component {
  ENG_COMPONENT(Keeper)
 public:
  Part<GameObject> lid{this, "lid"};
  // Needs two things to bind: an object named "button" and a BoxCollider on it. Either one missing
  // is refused.
  Part<BoxCollider> button{this, "button"};
  // A series from 1 to 2 with the suffix "a", so it asks for "screw1a" and "screw2a". It is
  // indexed by the number in the name, not from 0.
  Parts<GameObject> screws{this, "screw", 1, 2, "a"};
  // Needed only where the scene's devices include the tablet; a scene for the laptop alone loads
  // without it.
  Part<GameObject> pouch{this, "pouch", OnlyFor{"tablet"}};
  HandedOut<Carried> tool{this, "tool"};
};
ENG_REFLECT(Keeper) {}

std::vector<std::string> errors(const Engine& e) {
  std::vector<std::string> out;
  for (const LogLine& l : const_cast<Engine&>(e).log().lines())
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

// `more` is taken by value, so the name goes into a copy and replaces a "name" already there.
json object(const std::string& name, json more = json::object()) {
  more["name"] = name;
  return more;
}

struct PartTest : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<Engine> e;

  // The pieces folder has to exist before write() is used, because an ofstream creates no folders.
  // The component types are registered here so that the tests' scenes can name them.
  void SetUp() override {
    fs::create_directories(dir / "scenes" / "pieces");
    EngineConfig cfg;
    cfg.assets = dir.path();
    e = std::make_unique<Engine>(cfg);
    e->registry().add<Keeper>();
    e->registry().add<Carried>();
    e->registry().setDevices({"laptop", "tablet"});
  }
  void write(const std::string& rel, const json& j) { std::ofstream(dir / rel) << j.dump(2); }
  // A scene that holds every part of Keeper, less the objects named in `without`.
  static json scene(std::vector<std::string> without = {}, json devices = json::array({"laptop", "tablet"})) {
    json objects = json::array();
    const auto keep = [&](const std::string& n) { return std::find(without.begin(), without.end(), n) == without.end(); };
    // The nested braces make "components" an array with one object in it, {"type": "Keeper"}.
    json controller = object("controller", {{"components", {{{"type", "Keeper"}}}}});
    // Only "lid" is written as inactive, which lets a test show that binding reaches inactive
    // objects.
    for (const char* n : {"lid", "screw1a", "screw2a", "pouch", "tool", "slot"})
      if (keep(n)) objects.push_back(object(n, {{"active", std::string(n) != "lid"}}));
    if (keep("button")) objects.push_back(object("button", {{"collider", json::object()}}));
    if (keep("controller")) objects.push_back(controller);
    return json{{"devices", devices}, {"objects", objects}};
  }
  // Expects the scene to be turned down and returns the message, for the caller to look for its
  // own text in it.
  std::string refusal(const json& s) {
    std::string error;
    EXPECT_FALSE(e->enterSceneJson(s, "room.json", 0, &error));
    return error;
  }
};

TEST_F(PartTest, TheSceneFillsEveryPartBeforeAnythingWakes) {
  ASSERT_TRUE(e->enterSceneJson(scene(), "room.json"));
  auto* k = e->find("controller")->getComponent<Keeper>();
  EXPECT_EQ(k->lid.get(), e->findIncludingInactive("lid")) << "an inactive object is bound too";
  EXPECT_EQ(k->button.get(), e->find("button")->getComponent<BoxCollider>());
  EXPECT_EQ(k->screws[1], e->find("screw1a"));
  EXPECT_EQ(k->screws[2], e->find("screw2a"));
  EXPECT_EQ(k->screws[3], nullptr) << "past the series";
  EXPECT_EQ(k->screws.numberOf(e->find("screw2a")), 2) << "a shared drag knows which of the series it sits on";
  // 0 means "not in the series" and cannot be mistaken for a member, as the numbers start at 1. A
  // null object gets the same answer.
  EXPECT_EQ(k->screws.numberOf(e->findIncludingInactive("lid")), 0);
  EXPECT_EQ(k->screws.numberOf(nullptr), 0);
  EXPECT_EQ(k->pouch.get(), e->find("pouch"));
  EXPECT_EQ(errors(*e), std::vector<std::string>{});
}

TEST_F(PartTest, ASceneWithoutOneOfThemIsRefusedNamingTheFileTheControllerAndTheObject) {
  struct Case {
    const char* name;
    json scene;
    std::string line;
  };
  // Takes the good button out first, so that the bare one pushed below is the only object of that
  // name.
  json bare = scene({"button"});
  bare["objects"].push_back(object("button"));  // there, but with no collider
  const Case cases[] = {
      {"an object", scene({"lid"}),
       "room.json: object \"controller\": Keeper needs object \"lid\", which the scene does not hold"},
      {"one of a series", scene({"screw2a"}), "Keeper needs object \"screw2a\""},
      {"the component on it", bare, "Keeper needs a BoxCollider on object \"button\""},
      {"a device's part in a scene for that device", scene({"pouch"}, {"tablet"}), "Keeper needs object \"pouch\""},
      {"a part of what it hands out", scene({"slot"}),
       "Keeper hands out Carried, which needs object \"slot\", which the scene does not hold"},
  };
  // One engine serves all the cases, so a refused scene must leave it fit to judge the next, and
  // to enter the good one after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = refusal(c.scene);
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
  EXPECT_TRUE(e->enterSceneJson(scene({"pouch"}, {"laptop"}), "room.json")) << "the tablet's part is not the laptop's";
}

TEST_F(PartTest, AComponentAddedInPlayBindsOnFirstUseAndLooksAGonePartUpAgain) {
  e->createObject("lid");
  // No scene was loaded here, so nothing has bound the parts yet; the first get() has to find
  // "lid" by name.
  auto& k = e->createObject("controller").addComponent<Keeper>();
  ASSERT_NE(k.lid.get(), nullptr);
  // The part has already given out the first lid. If it simply kept that pointer, the check below
  // would get the destroyed object instead of the second one.
  e->destroy(*k.lid.get());
  GameObject& second = e->createObject("lid");
  EXPECT_EQ(k.lid.get(), &second);
  // Asked twice on purpose: both calls give null, but only one error may be logged.
  EXPECT_EQ(k.pouch.get(), nullptr);
  EXPECT_EQ(k.pouch.get(), nullptr);
  ASSERT_EQ(errors(*e).size(), 1u) << "a missing part is said once";
  EXPECT_NE(errors(*e)[0].find("Keeper on object \"controller\" needs object \"pouch\""), std::string::npos);
}

TEST_F(PartTest, APieceIsTakenInUnderItsParentAndMayNameTheScenesObjects) {
  write("scenes/pieces/box.json",
        json{{"objects", {object("box", {{"position", {1, 0, 0}},
                                         {"children", {object("lid"), object("button", {{"collider", json::object()}})}}})}}});
  // The scene gives up its own lid and button, so the piece is the only place Keeper's parts can
  // come from.
  json s = scene({"lid", "button"});
  s["objects"].push_back(object("holder", {{"position", {0, 2, 0}}, {"piece", "pieces/box.json"}}));
  ASSERT_TRUE(e->enterSceneJson(s, "room.json"));
  GameObject* lid = e->find("lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->transform.parent(), &e->find("box")->transform);
  EXPECT_EQ(e->find("box")->transform.parent(), &e->find("holder")->transform);
  // Positions add up along the parents: holder (0, 2, 0) plus box (1, 0, 0) plus a lid with no
  // offset gives (1, 2, 0).
  EXPECT_NEAR(lid->transform.position().x, 1.f, 1e-5);
  EXPECT_NEAR(lid->transform.position().y, 2.f, 1e-5);
  EXPECT_EQ(e->find("controller")->getComponent<Keeper>()->lid.get(), lid) << "the scene's parts may be the piece's";
}

TEST_F(PartTest, ABadPieceIsRefusedWithTheSceneNamingThePiece) {
  // This piece names itself, so loading it without a check for that would never end.
  write("scenes/pieces/self.json", json{{"objects", {object("again", {{"piece", "pieces/self.json"}})}}});
  write("scenes/pieces/odd.json", json{{"objects", {object("a", {{"wings", 2}})}}});
  struct Case {
    const char* name;
    json piece;
    std::string line;
  };
  // Names are taken from the scenes folder, so "pieces/none.json" means scenes/pieces/none.json.
  // `piece` is json and not a string so that a number can be tried too.
  const Case cases[] = {
      {"no such file", "pieces/none.json", "object \"p\": field \"piece\": cannot read \"pieces/none.json\""},
      {"outside the scenes folder", "../secret.json", "no piece may be outside the scenes folder"},
      {"an absolute path", "/etc/passwd", "no piece may be outside the scenes folder"},
      {"not a name", 3, "expected the file name of a piece"},
      {"taking itself in", "pieces/self.json", "\"pieces/self.json\" takes itself in"},
      {"a fault inside it", "pieces/odd.json",
       "room.json: piece \"pieces/odd.json\": object \"a\": field \"wings\": unknown object key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json s = scene();
    // The rest of the scene is whole, so object "p" is the only reason it can be refused.
    s["objects"].push_back(object("p", {{"piece", c.piece}}));
    const std::string error = refusal(s);
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
  }
}

}  // namespace
