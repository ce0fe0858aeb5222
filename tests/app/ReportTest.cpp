/*
 * Checks the JSON that app::makeReport builds from an engine and that app::writeReport saves to
 * disk. The scene tests write fixture scenes to a temporary asset folder, load the build list,
 * enter scene 0 and then read the report; the writer tests use an engine with no assets and parse
 * the saved file back. The report shows the engine as it stands when asked, so whatever a test
 * expects in it has to happen before that call.
 */
#include <gtest/gtest.h>

#include "app/Fixtures.h"
#include "app/Report.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "support/FixtureAssets.h"
#include "support/TempDir.h"

namespace {

// Returns the first object with that name, or null. The pointer leads into the report passed in,
// so that report must outlive it.
const nlohmann::json* object(const nlohmann::json& report, const std::string& name) {
  for (const auto& o : report["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

TEST(Report, HoldsTheEndStateOfTheRun) {
  test::FixtureAssets assets;
  // 0.19 s lies between frame 11 (0.183 s) and frame 12 (0.2 s), so the change to scene 1 comes
  // well inside the 30 frames played below.
  const nlohmann::json loader = {{{"type", "SceneAfter"}, {"scene", 1}, {"seconds", 0.19}}};
  nlohmann::json first = apptest::fixtureScene(loader);
  // Only scene 0 has this object, so finding it in a report made in scene 1 shows that "keep"
  // carried it across the load.
  first["objects"].push_back({{"name", "music"}, {"keep", true}, {"position", {0, 0, 1}}});
  assets.addScene(0, first);
  assets.addScene(1, apptest::fixtureScene());
  test::TempDir data;

  eng::Engine engine({assets.root(), data.path()});
  apptest::registerFixtures(engine.registry());
  ASSERT_TRUE(engine.loadBuildList());
  ASSERT_TRUE(engine.enterScene(0));
  for (int i = 0; i < 30; ++i) engine.frame(1.f / 60);
  engine.prefs().setInt("LEVEL_2_LOCKED", 1);

  const nlohmann::json r = app::makeReport(engine);
  EXPECT_EQ(r["scene"], 1);
  EXPECT_EQ(r["scenes"], nlohmann::json({0, 1}));
  EXPECT_EQ(r["frames"], 30);
  EXPECT_NEAR(r["seconds"].get<double>(), 0.5, 1e-5);
  EXPECT_EQ(r["prefs"], nlohmann::json({{"LEVEL_2_LOCKED", 1}, {"STARTED", 1}}));
  // One line for each scene entered: the log is not cleared by a load.
  EXPECT_EQ(r["log"], nlohmann::json({"fixture started", "fixture started"}));

  // Kept objects come first, then the scene's, parents before children; destroyed ones are gone.
  std::vector<std::string> names;
  for (const auto& o : r["objects"]) names.push_back(o["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"music", "keeper", "button", "ghost", "hidden", "inner"}));

  const auto* inner = object(r, "inner");
  ASSERT_TRUE(inner);
  EXPECT_EQ((*inner)["active"], false);  // its parent is inactive
  EXPECT_EQ((*inner)["position"], nlohmann::json({1.0, 2.0, 0.0}));
  // The key is there with a null value; operator[] on const JSON needs a key that exists.
  EXPECT_EQ((*inner)["alpha"], nullptr);
  EXPECT_EQ((*object(r, "button"))["active"], true);
  EXPECT_EQ((*object(r, "ghost"))["alpha"], 0.25);
  EXPECT_EQ((*object(r, "music"))["position"], nlohmann::json({0.0, 0.0, 1.0}));
}

TEST(Report, WritesJsonAndSaysWhenItCannot) {
  eng::Engine engine({});
  engine.createObject("solo");
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(app::writeReport(engine, dir / "r.json", error)) << error;
  const auto r = nlohmann::json::parse(test::readText(dir / "r.json"));
  EXPECT_EQ(r["objects"][0]["name"], "solo");
  EXPECT_EQ(r["scenes"], nlohmann::json::array());

  // The writer does not create the missing folder: it returns false and puts the path in the
  // error.
  EXPECT_FALSE(app::writeReport(engine, dir / "missing" / "r.json", error));
  EXPECT_NE(error.find("missing/r.json"), std::string::npos) << error;
}

// The JSON library's dump throws on invalid UTF-8 by default, so one bad log byte could cost the
// whole report. Only the number of log lines is checked, not what became of the byte.
TEST(Report, SurvivesLogLinesThatAreNotUtf8) {
  eng::Engine engine({});
  engine.log().info("bad byte \xff here");
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(app::writeReport(engine, dir / "r.json", error)) << error;
  const auto r = nlohmann::json::parse(test::readText(dir / "r.json"));
  EXPECT_EQ(r["log"].size(), 1u);
}

// Layout checks read where each sprite is drawn: its picture through the whole transform (a parent's
// offset, scale and turn), and the order it is sorted in; no picture, no bounds; inactive, neither.
TEST(Report, GivesEveryActiveSpriteItsWorldBoundsAndSortingOrder) {
  test::FixtureAssets assets;
  const nlohmann::json panel = {{"drawMode", "sliced"}, {"size", {2, 1}}, {"sortingOrder", 7}};
  // The panel's centre is 0.5 along the holder's x axis: doubled to 1 and turned by 90 degrees it
  // points up, from (1, 1) to (1, 2). Its 2 x 1 size becomes 2 wide and 4 tall, so it spans x 0 to
  // 2 and y 0 to 4.
  assets.addScene(0, {{"objects",
                       {{{"name", "holder"},
                         {"position", {1, 1, 0}},
                         {"rotation", {0, 0, 90}},
                         {"scale", {2, 2, 1}},
                         {"children", {{{"name", "panel"}, {"position", {0.5, 0, 0}}, {"sprite", panel}}}}},
                        {{"name", "blank"}, {"sprite", {{"sortingOrder", -2}}}},
                        {{"name", "off"}, {"active", false}, {"sprite", panel}},
                        {{"name", "plain"}}}}});
  eng::Engine engine({assets.root(), {}});
  ASSERT_TRUE(engine.loadBuildList());
  ASSERT_TRUE(engine.enterScene(0));
  const nlohmann::json r = app::makeReport(engine);

  // 2 x 1 doubled and turned a quarter: 2 wide, 4 tall, its centre 1 unit above the holder.
  const auto& b = (*object(r, "panel"))["bounds"];
  ASSERT_EQ(b.size(), 4u) << b;
  const std::vector<double> want = {0, 0, 2, 4};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(b[i].get<double>(), want[i], 1e-5) << b;
  EXPECT_EQ((*object(r, "panel"))["sortingOrder"], 7);
  EXPECT_EQ((*object(r, "blank"))["bounds"], nullptr);
  EXPECT_EQ((*object(r, "blank"))["sortingOrder"], -2);
  // Here the key is absent, unlike the null that an active sprite without a picture gets.
  EXPECT_FALSE(object(r, "off")->contains("bounds"));
  EXPECT_FALSE(object(r, "plain")->contains("sortingOrder"));
}

}  // namespace
