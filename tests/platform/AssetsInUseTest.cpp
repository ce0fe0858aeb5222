// The sprites and clips the running game uses are checked as they come into use: one that is not
// there is the run's error, named once, and the record by scene holds what each scene asked for.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

using namespace eng;

namespace {

// Each test builds objects on a fresh engine over the source assets, runs a frame, then reads what
// assetsInUse() holds: error() for a file that was not found, recorded() for the files listed by
// scene index. Nothing is expected of the check until a frame has run. One group of tests takes
// its missing files from a table; the others cover an inactive object and the recording.
struct AssetsInUseTest : ::testing::Test {
  // Stays declared above the engine: members are initialised in declaration order, and e is built
  // from cfg.
  EngineConfig cfg = [] {
    EngineConfig c;
    c.assets = REPAIRSHOP_SOURCE_ASSETS;
    return c;
  }();
  Engine e{cfg};
};

struct MissingCase {
  const char* name;
  std::function<void(GameObject&)> use;  // puts a missing file into use on the object
  // Matched as a substring with the kind and the quotes, so an error that calls a missing clip a
  // sprite fails its row.
  const char* named;                     // what the error must name
};

const MissingCase kMissing[] = {
    {"SpriteSetInCode", [](GameObject& o) { o.addComponent<SpriteRenderer>().setSprite("ui/no_such_picture"); },
     "sprite \"ui/no_such_picture\""},
    {"RawImage", [](GameObject& o) { o.addComponent<RawImage>().texture = "ui/no_such_image"; },
     "sprite \"ui/no_such_image\""},
    {"SliderFill", [](GameObject& o) { o.addComponent<Slider>().fill = "ui/no_such_fill"; },
     "sprite \"ui/no_such_fill\""},
    {"ClipPlayed",
     [](GameObject& o) {
       auto& s = o.addComponent<AudioSource>();
       s.clip = o.engine().resources().clip("audio/no_such_clip");
       s.play();
     },
     "clip \"audio/no_such_clip\""},
    {"OneShot",
     [](GameObject& o) { o.addComponent<AudioSource>().playOneShot(o.engine().resources().clip("audio/no_such_shot")); },
     "clip \"audio/no_such_shot\""},
};

class MissingFile : public AssetsInUseTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFile, IsTheRunsErrorNamingIt) {
  GameObject& o = e.createObject("thing");
  // A frame with nothing in use must leave the error empty, so what is found later can only come
  // from the row's own use.
  e.frame(1.f / 60);
  ASSERT_EQ(e.assetsInUse().error(), "");
  GetParam().use(o);
  e.frame(1.f / 60);
  const std::string error = e.assetsInUse().error();
  EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
  e.frame(1.f / 60);
  EXPECT_EQ(e.assetsInUse().error(), error) << "the first stays the run's error";
  // The comparison adds 1 for an error line and 0 for other levels. Two frames have run with the
  // file missing by now, so an error logged per frame would give 2.
  int logged = 0;
  for (const auto& line : e.log().lines()) logged += line.level == LogLevel::Error;
  EXPECT_EQ(logged, 1) << "said once, not every frame";
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Uses, MissingFile, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsInUseTest, AnInactiveObjectsMissingSpriteIsNoErrorUntilItShows) {
  GameObject& o = e.createObject("later");
  o.addComponent<SpriteRenderer>().setSprite("ui/no_such_picture");
  // Switched off before the first frame, so no frame runs with the sprite showing until
  // setActive(true).
  o.setActive(false);
  e.frame(1.f / 60);
  EXPECT_EQ(e.assetsInUse().error(), "");
  o.setActive(true);
  e.frame(1.f / 60);
  EXPECT_NE(e.assetsInUse().error(), "");
}

TEST_F(AssetsInUseTest, TheRecordHoldsWhatEachSceneShowedAndPlayedPathsBuiltInCodeIncluded) {
  // Recording starts before the scene is entered, because the star sprite is on an inactive object
  // and is picked up during the load.
  e.assetsInUse().startRecording();
  // A scene file's sprite counts even on an inactive object: it is read as the scene loads.
  const auto scene = nlohmann::json::parse(R"({"objects": [
    {"name": "off", "active": false, "sprite": {"sprite": "ui/star"}}]})");
  ASSERT_TRUE(e.enterSceneJson(scene, "test scene", 11));
  GameObject& o = e.createObject("built");
  auto& s = o.addComponent<SpriteRenderer>();
  // The path is joined at run time, so a search of the code for the whole name would miss it; the
  // record must still list it.
  s.setSprite(std::string("ui/") + "panel");
  o.addComponent<Text>().bold = true;
  o.addComponent<AudioSource>().playOneShot(e.resources().clip("audio/task"));
  e.frame(1.f / 60);
  EXPECT_EQ(e.assetsInUse().error(), "");
  // 11 is the index given to enterSceneJson above. at() throws if that scene has no record, which
  // fails the test here.
  const auto& files = e.assetsInUse().recorded().at(11);
  for (const char* f : {"sprites/ui/star.png", "sprites/ui/panel.png", "fonts/DejaVuSans-Bold.ttf"})
    EXPECT_TRUE(files.count(f)) << f;
  // Either format will do, so converting the clip does not break the test.
  EXPECT_TRUE(files.count("audio/task.wav") || files.count("audio/task.ogg"));
  EXPECT_EQ(e.assetsInUse().recorded().count(0), 0u) << "nothing of the menu, never entered";
}

}  // namespace
