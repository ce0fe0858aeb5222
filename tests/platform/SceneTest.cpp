// Scenes as data: the build list, scene files, field values, references and the errors they give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"

using namespace eng;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Has a field of each kind these scenes set: numbers, a flag, text, a vector, references to an
// object and to a component, a list of references, and an ease given by name.
class Holder : public Component {
  ENG_COMPONENT(Holder)
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string word;
  Vec3 where{0.f};
  GameObject* target = nullptr;
  // The file gives an object's name here, and the field receives the SpriteRenderer on that
  // object. An object without one is an error.
  SpriteRenderer* look = nullptr;
  std::vector<GameObject*> many;
  Ease ease = Ease::Linear;
  // Left out of the reflected fields, so no scene file can set it; only awake() does.
  bool targetSeenInAwake = false;
  void awake() override { targetSeenInAwake = target != nullptr; }
};

// These strings are the keys a scene file may use. Any other key is refused, as the "cuont" case
// below shows.
ENG_REFLECT(Holder) {
  r.field("count", &Holder::count);
  r.field("speed", &Holder::speed);
  r.field("flag", &Holder::flag);
  r.field("word", &Holder::word);
  r.field("where", &Holder::where);
  r.field("target", &Holder::target);
  r.field("look", &Holder::look);
  r.field("many", &Holder::many);
  r.field("ease", &Holder::ease);
}

// Hides its object as it starts, as a level controller hides the device not played.
class HidesAtStart : public Component {
  ENG_COMPONENT(HidesAtStart)
 public:
  // Stays at 0 as long as the object is hidden in start() before its first update.
  int updates = 0;
  void start() override { gameObject().setActive(false); }
  void update() override { ++updates; }
};
ENG_REFLECT(HidesAtStart) {}

// Each test gets its own asset folder with a build list and two scenes, which it may overwrite
// without harm to others.
struct SceneTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("scene-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Engine> e;

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // The place in this list is the scene's index: 0 is a.json and 1 is b.json. Index 2 is null, a
    // place with no scene behind it, so entering it must fail.
    write("scenes/build.json", json{{"scenes", {"a.json", "b.json", nullptr}}});
    write("scenes/a.json", sceneA());
    // "onlyInB" marks this scene: the tests look for it to tell which of the two is running.
    write("scenes/b.json", json{{"objects", {{{"name", "onlyInB"}},
                                             {{"name", "hidden"}, {"components", {{{"type", "HidesAtStart"}}}}}}}});
    // Sprite paths must name an image: any real one will do.
    fs::create_directories(dir / "sprites" / "x");
    // sceneA() names the sprite "x/y", which stands for sprites/x/y.png.
    fs::copy_file(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "sprites" / "ui" / "star.png", dir / "sprites" / "x" / "y.png");
    EngineConfig cfg;
    cfg.assets = dir;
    e = std::make_unique<Engine>(cfg);
    e->registry().add<Holder>();
    e->registry().add<HidesAtStart>();
    // Scenes are entered by index, so the list has to be read first; without it no test here could
    // go on.
    ASSERT_TRUE(e->loadBuildList());
  }
  // The engine goes before the folder it was given as its assets.
  void TearDown() override {
    e.reset();
    fs::remove_all(dir);
  }
  void write(const std::string& rel, const json& j) { std::ofstream(dir / rel) << j.dump(2); }
  static json sceneA() {
    return json::parse(R"({
      "objects": [
        {"name": "root", "position": [1, 2, 0], "rotation": [0, 0, 90],
         "sprite": {"sprite": "x/y", "sortingOrder": 3, "color": [1, 1, 1, 0.5]},
         "children": [{"name": "kid", "active": false, "position": [1, 0, 0]}],
         "components": [{"type": "Holder", "count": 4, "speed": 1.5, "flag": true, "word": "hi",
                         "where": [1, 2, 3], "target": "kid", "look": "root", "many": ["kid", "root"],
                         "ease": "OutElastic"}]},
        {"name": "keeper", "keep": true, "components": [{"type": "Holder", "enabled": false}]}
      ]})");
  }
};

TEST_F(SceneTest, BuildsObjectsWithFieldsAndResolvedReferences) {
  ASSERT_TRUE(e->enterScene(0));
  GameObject* root = e->find("root");
  ASSERT_NE(root, nullptr);
  // find() passes over inactive objects, so the kid has to be fetched with
  // findIncludingInactive().
  EXPECT_EQ(e->find("kid"), nullptr) << "kid starts inactive";
  GameObject* kid = e->findIncludingInactive("kid");
  ASSERT_NE(kid, nullptr);
  EXPECT_NEAR(kid->transform.position().x, 1, 1e-5);
  // The root stands at (1, 2) and is turned by 90 degrees about z, which turns the kid's offset
  // (1, 0) into (0, 1). The sum is (1, 3).
  EXPECT_NEAR(kid->transform.position().y, 3, 1e-5) << "child position turned by the parent's 90 degrees";
  auto* h = root->getComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 4);
  EXPECT_FLOAT_EQ(h->speed, 1.5f);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->word, "hi");
  EXPECT_EQ(h->where, Vec3(1, 2, 3));
  // A reference may name an inactive object, and one that is a child of the very object holding
  // the reference.
  EXPECT_EQ(h->target, kid);
  EXPECT_TRUE(h->targetSeenInAwake) << "references resolve before anything wakes";
  EXPECT_EQ(h->look, root->getComponent<SpriteRenderer>());
  // The list keeps the order of the file, kid before root.
  EXPECT_EQ(h->many, (std::vector<GameObject*>{kid, root}));
  EXPECT_EQ(h->ease, Ease::OutElastic);
  EXPECT_EQ(root->getComponent<SpriteRenderer>()->sortingOrder, 3);
  EXPECT_FALSE(e->find("keeper")->getComponent<Holder>()->enabled());
  EXPECT_EQ(e->sceneIndex(), 0);
}

TEST_F(SceneTest, RequestedLoadHappensAtEndOfFrameAndKeptObjectsSurvive) {
  ASSERT_TRUE(e->enterScene(0));
  // b.json has no "keeper", so finding this same pointer after the load proves that the object was
  // carried over and not built anew.
  GameObject* keeper = e->find("keeper");
  // Only asks for the scene, unlike enterScene(), which loads at once. The old objects stay valid
  // until the frame ends.
  e->loadScene(1);
  EXPECT_NE(e->find("root"), nullptr) << "still the old scene during the frame";
  e->frame(1.f / 60);
  EXPECT_EQ(e->find("root"), nullptr);
  EXPECT_NE(e->find("onlyInB"), nullptr);
  EXPECT_EQ(e->find("keeper"), keeper);
  EXPECT_EQ(e->scenesEntered(), (std::vector<int>{0, 1}));
  // The frame drawn next is the new scene's first: it shows what its components set up as they
  // started, not the file's layout for one frame; their updates wait for the next frame.
  GameObject* hidden = e->findIncludingInactive("hidden");
  ASSERT_NE(hidden, nullptr);
  // Being hidden already shows that start() ran within the frame that loaded the scene.
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(hidden->getComponent<HidesAtStart>()->updates, 0);
}

TEST_F(SceneTest, ErrorsNameFileObjectAndFieldAndLeaveTheSceneUntouched) {
  // Scene 1 runs first, so that each failed load of scene 0 has something it could damage.
  ASSERT_TRUE(e->enterScene(1));
  struct Case {
    const char* name;
    std::string file;
    std::string expected;  // part of the message after the file name
  };
  // The files are given as raw text, since malformed JSON could not be written from a json value.
  // The field path counts components from 0, so "components[0].count" is the count of the object's
  // first component.
  const Case cases[] = {
      {"malformed", "{\"objects\": [", "malformed JSON"},
      {"unknown type", R"({"objects":[{"name":"o","components":[{"type":"Nope"}]}]})",
       R"(object "o": field "components[0].type": unknown component type "Nope")"},
      {"unknown field", R"({"objects":[{"name":"o","components":[{"type":"Holder","cuont":1}]}]})",
       R"(object "o": field "components[0].cuont": unknown field of Holder)"},
      {"wrong type", R"({"objects":[{"name":"o","components":[{"type":"Holder","count":"4"}]}]})",
       R"(object "o": field "components[0].count": expected a number)"},
      {"missing reference", R"({"objects":[{"name":"o","components":[{"type":"Holder","target":"ghost"}]}]})",
       R"(object "o": field "components[0].target": no object named "ghost")"},
      {"reference without component", R"({"objects":[{"name":"o","components":[{"type":"Holder","look":"o"}]}]})",
       R"(object "o": field "components[0].look": object "o" has no SpriteRenderer)"},
      {"unknown ease", R"({"objects":[{"name":"o","components":[{"type":"Holder","ease":"OutWobble"}]}]})",
       R"(object "o": field "components[0].ease": unknown ease "OutWobble")"},
      {"unknown object key", R"({"objects":[{"name":"o","sprit":{}}]})", R"(object "o": field "sprit": unknown object key)"},
      {"bad builtin field", R"({"objects":[{"name":"o","sprite":{"sortingOrder":1.5}}]})",
       R"(object "o": field "sprite.sortingOrder": expected an integer)"},
      {"nameless", R"({"objects":[{"position":[0,0,0]}]})", R"(field "name": every object needs a name)"},
  };
  for (const auto& c : cases) {
    // Replaces the same file for every case, so enterScene() has to read it afresh each time.
    std::ofstream(dir / "scenes/a.json") << c.file;
    std::string error;
    EXPECT_FALSE(e->enterScene(0, &error)) << c.name;
    EXPECT_NE(error.find((dir / "scenes/a.json").string()), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    // The caller and the log get the same text, and it is the last line logged.
    EXPECT_EQ(e->log().lines().back().text, error);
    EXPECT_NE(e->find("onlyInB"), nullptr) << c.name << ": the running scene stays";
    EXPECT_EQ(e->sceneIndex(), 1);
  }
  // The null entry of the build list: the index is within the list, but there is no file to enter.
  std::string error;
  EXPECT_FALSE(e->enterScene(2, &error));
  EXPECT_NE(error.find("not in the scene list"), std::string::npos);
}

TEST_F(SceneTest, AFaultyRequestedLoadKeepsTheCurrentScene) {
  ASSERT_TRUE(e->enterScene(1));
  // Spoils the file only after the build list was read, so the fault comes to light when the frame
  // carries out the request.
  std::ofstream(dir / "scenes/a.json") << "not json";
  e->loadScene(0);
  e->frame(1.f / 60);
  // A requested load has no caller to hand an error to, so the frame must simply go on with the
  // scene it has.
  EXPECT_NE(e->find("onlyInB"), nullptr);
  EXPECT_EQ(e->sceneIndex(), 1);
}

TEST_F(SceneTest, ARequestedSceneWaitsForItsFiles) {
  ASSERT_TRUE(e->enterScene(1));
  Engine::FilesState state = Engine::FilesState::Fetching;
  // Captures `state` by reference, so changing the variable between frames changes the answer.
  // Scene 1 is always ready.
  e->sceneFiles = [&](int index) { return index == 0 ? state : Engine::FilesState::Ready; };
  e->loadScene(0);
  e->frame(1.f / 60);
  // A failed fetch does not drop the request either: scene 0 stays pending and is entered once its
  // files are ready, with no second loadScene().
  state = Engine::FilesState::Failed;
  e->frame(1.f / 60);
  EXPECT_EQ(e->sceneIndex(), 1) << "the current scene runs on while the files are not in";
  EXPECT_EQ(e->pendingScene(), 0) << "and the request stays";
  state = Engine::FilesState::Ready;
  e->frame(1.f / 60);
  EXPECT_EQ(e->sceneIndex(), 0);
}

TEST(ResourcesTest, ReadsImageSizesAndClipLengthsFromTheRealAssets) {
  Resources r;
  r.setRoot(REPAIRSHOP_SOURCE_ASSETS);
  const AudioClip music = r.clip("audio/music");
  EXPECT_NEAR(music.length, 32.f, 0.01f);
  // A missing clip reads as length 0 and a missing image as size 0 by 0, so callers get a plain
  // value.
  EXPECT_EQ(r.clip("audio/missing").length, 0.f);
  EXPECT_EQ(r.imagePixels("no/such"), Vec2(0.f));
  EXPECT_EQ(r.imagePixels("s1_Laptop/bg1"), Vec2(3080, 1460));  // wide enough for 2.4:1 and 4:3 screens
}

// Every sprite and clip the game ships passes the whole check that a damaged one would fail (also
// those that only code names, which no scene file brings to the check).
TEST(ResourcesTest, EveryShippedSpriteAndClipIsWhole) {
  namespace fs = std::filesystem;
  Resources r;
  r.setRoot(REPAIRSHOP_SOURCE_ASSETS);
  // Counted because the loop checks nothing when it finds no files; the lower bounds at the end
  // keep an empty or misplaced folder from passing.
  int sprites = 0, clips = 0;
  for (const auto& f : fs::recursive_directory_iterator(r.root())) {
    const fs::path rel = f.path().lexically_relative(r.root());
    // The name without its extension, as the game asks for it: sprites/ui/star.png becomes
    // "sprites/ui/star".
    const std::string path = (rel.parent_path() / rel.stem()).generic_string();
    // The first element of the path must be the sprites folder itself, so a .png elsewhere is not
    // checked as a sprite.
    if (f.path().extension() == ".png" && *rel.begin() == "sprites") {
      ++sprites;
      // Sprites are named from inside their folder, so the leading "sprites/" is cut off and
      // "ui/star" is left. An empty answer means no problem was found.
      EXPECT_EQ(r.spriteProblem(path.substr(std::string("sprites/").size())), "") << path;
    } else if (f.path().extension() == ".wav" || f.path().extension() == ".ogg") {
      // Clips count wherever they lie and keep their full path, such as "audio/music".
      ++clips;
      EXPECT_EQ(r.clipProblem(path), "") << path;
    }
  }
  EXPECT_GT(sprites, 100);
  EXPECT_GT(clips, 10);
}

}  // namespace
