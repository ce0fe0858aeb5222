// The screen-protector scene (scene 12) played on its real scene file: protector onto the screen,
// tablet into the pouch, a tap on the pouch, "next" straight to scene 8. Plus its edge cases.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/SceneList.h"
#include "kit/PingPongEffect.h"
#include "levels/laptop/s6_drag.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "support/LevelScene.h"
#include "support/Player.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Waits in game seconds, each 0.2 or 0.3 s longer than the tweens it covers, so that no check
// lands in mid-slide: the pouch takes 0.7 + 0.7 = 1.4 s and gets 1.6. If a tween in the scene
// grows longer, its wait here must grow too.
constexpr double kButtonIn = 0.9;      // 0.7 s slide
constexpr double kProtectorIn = 0.9;   // 0.7 s slide
constexpr double kPouchOpens = 1.6;    // button out 0.7 s, pouch grows 0.7 s
constexpr double kNextIn = 1.2;        // 0.2 s delay, 0.7 s slide

class Protector : public test::LevelScene {
 protected:
  void SetUp() override { enter(scenes::kProtector, 0, 5); }

  // Drops z, so that an offset in the plane can be added to an object's position and given to move
  // as a point.
  Vec2 at2(const std::string& name) { return Vec2(at(name)); }

  // Needs a freshly entered scene, with the button still to slide in. A failed ASSERT leaves only
  // this helper, not the test that called it, so later failures there may stem from here.
  void bringProtector() {
    game.wait(kButtonIn);
    ASSERT_TRUE(game.tap("btn"));
    game.wait(kProtectorIn);
  }
  void layProtector() {
    ASSERT_TRUE(game.press("protector"));
    ASSERT_TRUE(game.move("protectora", 0.5));
    ASSERT_TRUE(game.release());
    game.wait(kPouchOpens);
  }
};

TEST_F(Protector, LaysTheProtectorPouchesTheTabletAndLoadsSceneEightDirectly) {
  EXPECT_FALSE(buttonEnabled("btn")) << "the button waits for its slide";
  game.wait(kButtonIn);
  EXPECT_FLOAT_EQ(at("btn").x, 3.83f);
  EXPECT_TRUE(buttonEnabled("btn"));

  ASSERT_TRUE(game.tap("btn"));
  game.wait(0.15);  // the button sends its message once its press pulse is over
  EXPECT_FALSE(buttonEnabled("btn"));
  EXPECT_TRUE(obj("hit").getComponent<eng::ParticleSystem>()->isPlaying());
  game.wait(kProtectorIn);
  // Compared exactly, which needs the slide to be over: 0.15 + 0.9 s have passed since the tap,
  // against its 0.7 s.
  EXPECT_EQ(at("protector"), Vec3(1.11f, -0.69f, 1.f));
  EXPECT_NEAR(alpha("btn"), 0.5f, 1e-4f) << "the used button stays half transparent";

  ASSERT_TRUE(game.press("protector"));
  EXPECT_FLOAT_EQ(alpha("protectora"), 0.5f) << "the slot shows where the film goes";
  ASSERT_TRUE(game.move("protectora", 0.5));
  EXPECT_EQ(obj("protector").getComponent<s6_drag>(), nullptr) << "placed while still held";
  ASSERT_TRUE(game.release());
  // The film is two objects: the dragged one vanishes, while the picture in the slot goes from
  // alpha 0.5 to 1 and stays on the screen.
  EXPECT_FLOAT_EQ(alpha("protector"), 0.f);
  EXPECT_FLOAT_EQ(alpha("protectora"), 1.f) << "lifting the finger leaves the protector on the screen";
  EXPECT_TRUE(obj("task").getComponent<eng::ParticleSystem>()->isPlaying());

  game.wait(kPouchOpens);
  EXPECT_FLOAT_EQ(at("btn").x, 9.f);
  EXPECT_FLOAT_EQ(obj("tab_cover").transform.localScale.x, 0.7f);
  ASSERT_NE(obj("tab").getComponent<s6_drag>(), nullptr);

  ASSERT_TRUE(game.press("tab"));
  EXPECT_FLOAT_EQ(alpha("taba"), 0.5f);
  // The laid film is a sprite of its own, so it must be raised along with the tablet; at rest its
  // order is 6.
  EXPECT_EQ(obj("protectora").getComponent<eng::SpriteRenderer>()->sortingOrder, 21) << "the film rides on top";
  ASSERT_TRUE(game.move("tab_cover", 0.6));
  ASSERT_TRUE(game.release());
  // Alpha 0 only hides the tablet, so its collider has to go as well.
  EXPECT_EQ(obj("tab").getComponent<eng::BoxCollider>(), nullptr);
  EXPECT_FLOAT_EQ(alpha("taba"), 1.f);
  EXPECT_FLOAT_EQ(alpha("tab"), 0.f);
  EXPECT_FLOAT_EQ(alpha("protectora"), 0.f);
  EXPECT_TRUE(buttonEnabled("tab_cover"));

  game.wait(0.3);
  ASSERT_TRUE(game.tap("tab_cover"));
  game.wait(0.15);
  EXPECT_FALSE(buttonEnabled("tab_cover"));
  for (const char* part : {"tab_cover", "cover", "taba"}) EXPECT_FLOAT_EQ(alpha(part), 0.f) << part;
  game.wait(kNextIn);
  EXPECT_FLOAT_EQ(obj("closed").transform.localScale.x, 0.7f);
  // The pouch is already invisible here, so a pulse left running would show only in this count.
  EXPECT_EQ(game->tweens().count(obj("tab_cover")), 0) << "the pouch's pulse ends";
  EXPECT_TRUE(obj("next").getComponent<kit::PingPongEffect>()->enabled());
  EXPECT_TRUE(obj("stars").getComponent<eng::ParticleSystem>()->isPlaying());

  ASSERT_TRUE(game.tap("next"));
  ASSERT_TRUE(game.untilScene(scenes::kFridge, 0.5));
  // A loading screen would stand between the two as an entry of its own.
  EXPECT_EQ(game->scenesEntered(), (std::vector<int>{scenes::kProtector, scenes::kFridge})) << "no loading screen";
}

// The stages run in one scene and depend on their order: the pouch opens only after the film is
// laid, and the tablet can be dragged only then.
TEST_F(Protector, AProtectorLetGoBesideTheScreenReturnsAndThePouchCannotBeTappedBeforeTheTabletIsIn) {
  bringProtector();
  // Just outside the slot's half-unit square: nothing happens, the film goes back.
  ASSERT_TRUE(game.press("protector"));
  // With y kept at the slot's own, x alone decides: 0.55 is just past the 0.5 limit and the 0.45
  // below just within it, so the two tries bracket it.
  ASSERT_TRUE(game.move(at2("protectora") + Vec2(0.55f, 0.f), 0.5));
  EXPECT_NE(obj("protector").getComponent<s6_drag>(), nullptr);
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("protector"), Vec3(1.11f, -0.69f, 1.f));
  EXPECT_FLOAT_EQ(alpha("protectora"), 0.f);

  // Just inside it is placed.
  ASSERT_TRUE(game.press("protector"));
  ASSERT_TRUE(game.move(at2("protectora") + Vec2(0.45f, 0.f), 0.5));
  EXPECT_EQ(obj("protector").getComponent<s6_drag>(), nullptr);
  ASSERT_TRUE(game.release());
  game.wait(kPouchOpens);

  // The tap itself succeeds even though the pouch does not react, so the scale of "closed", still
  // 0 after the wait, is what proves the refusal.
  ASSERT_TRUE(game.tap("tab_cover"));
  game.wait(0.5);
  EXPECT_FLOAT_EQ(obj("closed").transform.localScale.x, 0.f) << "the open pouch waits for the tablet";

  // The tablet let go short of the pouch comes back with its film.
  ASSERT_TRUE(game.press("tab"));
  ASSERT_TRUE(game.move(Vec2(0.9f, 0.3f), 0.4));
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("tab"), Vec3(-1.9f, -0.12f, -0.5f)) << "back standing on the desk";
  EXPECT_FLOAT_EQ(alpha("taba"), 0.f);
  EXPECT_EQ(obj("protectora").getComponent<eng::SpriteRenderer>()->sortingOrder, 6);
  EXPECT_FLOAT_EQ(alpha("protectora"), 1.f);
}


TEST(ProtectorBinary, TheInputScriptPlaysTheSceneToSceneEight) {
  test::TempDir dir;
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "12", "--input-script",
                                   std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/protector_tablet.jsonl",
                                   "--report", report.string(), "--data-dir", (dir / "data").string()});
  // Stops here on a failed run, since the report may then be absent and parsing it would only hide
  // the real error.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{12, 8}));
  for (const auto& line : j["log"]) EXPECT_EQ(line.get<std::string>().find("missing in the scene"), std::string::npos) << line;
}

}  // namespace
