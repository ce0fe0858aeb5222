// The TV level played as a player would, on the real scene file: unscrew, tap, drag, solder, plug,
// screw, swap the screen, switch on, "next". Plus the edge cases of chips, gun, wires and leaving.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "kit/SceneEnd.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SoundManager.h"
#include "kit/PingPongEffect.h"
#include "levels/tv/TV.h"
#include "levels/tv/gun2_col.h"
#include "levels/tv/gun3_col.h"
#include "levels/tv/tv_drag.h"
#include "levels/tv/wire_drag.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "support/LevelScene.h"
#include "support/Player.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Where the screwdriver snaps onto screw N (its tip then sits on the screw).
const Vec2 kSnap[4] = {{-2.41f, 1.08f}, {2.36f, 1.08f}, {-2.34f, -1.42f}, {2.31f, -1.38f}};
// The gun's tip, from the gun's centre.
const Vec2 kGunTip{0.57f, -0.17f};

// Time for the steps that only animate, with a few frames to spare.
constexpr double kOpening = 3.6;      // front out (2 s), back in, screwdriver in
// Waited after each of the first three screws. The fourth sets off the longer sequence below, so
// it has its own time.
constexpr double kScrewOut = 2.3;     // spin, the screw drops, the screwdriver jumps back
constexpr double kCoverOff = 4.0;     // the last screw, the screwdriver out, the cover spins away
constexpr double kChipsIn = 1.9;
constexpr double kGunIn = 1.2;
// 113 steps at 50 a second take 2.26 s, which leaves about a third of a second for the gun to
// settle on the point.
constexpr double kSolder = 2.6;       // 112 steps of fill and one more, at 50 steps a second
constexpr double kPopupIn = 3.3;
constexpr double kWiresIn = 3.5;
constexpr double kCoverOn = 5.4;
// The same split as on the way out: this for the first three screws, kFrontHome for the fourth,
// which also brings the TV back to its front.
constexpr double kScrewIn = 1.7;
constexpr double kFrontHome = 5.0;

// The helpers are stages of one repair and run in this order: openBack, chipsDone, circuitsDone,
// wiresDone, closeBack, switchOn. Each ends with the wait its last animation needs, so the next
// can begin at once; skipping one leaves the parts of the next out of reach. A failed ASSERT ends
// only the helper it stands in, so the first failure reported is the one to read.
class Tv : public test::LevelScene {
 protected:
  void enter() { LevelScene::enter(scenes::kTV, 3, 5); }

  TV& tv() { return *obj("TV").getComponent<TV>(); }
  GameManager& gm() { return GameManager::Instance(); }

  // Serves both for taking screw n out and for putting it back, as the screwdriver snaps to the
  // same places both times. n counts from 1, and settle has to outlast whatever that screw sets
  // off, or the next press comes too early.
  void screw(int n, double settle) {
    ASSERT_TRUE(game.press("item1"));
    ASSERT_TRUE(game.move(kSnap[n - 1], 0.5));
    ASSERT_TRUE(game.release());
    game.wait(settle);
  }
  void openBack() {
    enter();
    game.wait(kOpening);
    for (int n = 1; n <= 4; ++n) screw(n, n < 4 ? kScrewOut : kCoverOff);
  }
  // Waits once, after the last tap, because the new chips come only when the third burnt one is
  // gone.
  void tapChips(std::vector<int> order) {
    for (int n : order) ASSERT_TRUE(game.tap("damag" + std::to_string(n)));
    game.wait(kChipsIn);
  }
  // A slot carries its part's name with an "a" added, so chip1 goes to chip1a and ic2 to ic2a.
  void place(const std::string& part) {
    ASSERT_TRUE(game.press(part));
    ASSERT_TRUE(game.move(part + "a"));
    ASSERT_TRUE(game.release());
  }
  // Holds the gun's tip on each of the three points in turn.
  void solder(const std::string& prefix) {
    // One press serves all three points. They must be taken in order, since a point's collider
    // opens only when the one before it is full; a hold cut short would leave the rest of the run
    // without effect.
    ASSERT_TRUE(game.press("gun"));
    for (int n = 1; n <= 3; ++n) {
      const Vec3 p = at(prefix + std::to_string(n) + "a");
      // The player moves the gun by its centre, so the tip's offset is taken off: for a point at
      // (0, 0) the centre goes to (-0.57, 0.17).
      ASSERT_TRUE(game.move(Vec2(p.x, p.y) - kGunTip, 0.4));
      ASSERT_TRUE(game.hold(kSolder));
    }
    ASSERT_TRUE(game.release());
  }
  // Starts with the back open and ends with the circuits' popup in. The gun comes by itself once
  // the third chip sits, which is what the wait before soldering is for.
  void chipsDone() {
    tapChips({1, 2, 3});
    for (int n = 1; n <= 3; ++n) place("chip" + std::to_string(n));
    game.wait(kGunIn);
    solder("chip_");
    game.wait(kPopupIn);
  }
  // The same course as for the chips, with the circuits' own parts and points; its last wait
  // brings in the wires.
  void circuitsDone() {
    for (int n = 1; n <= 3; ++n) place("ic" + std::to_string(n));
    game.wait(kGunIn);
    solder("ic_");
    game.wait(kWiresIn);
  }
  void plug(int n, const std::string& socket) {
    ASSERT_TRUE(game.press("wire_" + std::to_string(n)));
    ASSERT_TRUE(game.move(socket));
    ASSERT_TRUE(game.release());
  }
  // Each wire end has one socket colour: 1 blue, 2 green, 3 red. The third plug sets off the
  // cover's return, hence the wait.
  void wiresDone() {
    plug(1, "socket_blue");
    plug(2, "socket_green");
    plug(3, "socket_red");
    game.wait(kCoverOn);
  }
  void closeBack() {
    for (int n = 1; n <= 4; ++n) screw(n, n < 4 ? kScrewIn : kFrontHome);
  }
  // Needs the TV back at its front. The cracked screen has to be tapped away before the new one
  // can be dragged in, and the switch is tapped only after the new screen has had time to settle.
  void switchOn() {
    ASSERT_TRUE(game.tap("broken"));
    game.wait(2.5);
    ASSERT_TRUE(game.press("newscreen"));
    ASSERT_TRUE(game.move(Vec2(0.f, 0.f), 0.6));
    ASSERT_TRUE(game.release());
    game.wait(1.5);
    ASSERT_TRUE(game.tap("off"));
    game.wait(2.3);
  }
};

// ---- The whole repair ------------------------------------------------------------------------------

TEST_F(Tv, RepairsTheTvFromFrontToSwitchedOnAndNextOpensTheFridge) {
  enter();
  game.wait(kOpening);
  EXPECT_EQ(at("stand"), Vec3(0.f, -1.04f, 1.f));
  // The count names the screw due, so it starts at 1 and reaches 5 after the fourth.
  EXPECT_EQ(gm().toolCount, 1);
  EXPECT_TRUE(gm().smokeCheck);
  EXPECT_TRUE(gm().arrwCheck);
  EXPECT_NE(obj("item1").getComponent<tv_drag>(), nullptr);

  for (int n = 1; n <= 4; ++n) {
    screw(n, n < 4 ? kScrewOut : kCoverOff);
    EXPECT_LT(at("screw" + std::to_string(n)).y, -3.2f) << "screw " << n << " dropped out of view";
  }
  EXPECT_EQ(gm().toolCount, 5);
  EXPECT_TRUE(logged("done"));
  EXPECT_FLOAT_EQ(obj("back_cover").transform.localScale.x, TV::kCoverAsideSize.x) << "put aside on the bench";
  EXPECT_TRUE(buttonEnabled("damag1"));

  chipsDone();
  // The count moves on with each point soldered; without the return to 1 the circuits would not
  // start from their first point.
  EXPECT_EQ(gm().gun2Count, 1) << "set back for the circuits";
  EXPECT_FALSE(gm().arrwCheck);
  // The gun's tip changes its collision component between the two rounds: gun2_col for the chips,
  // gun3_col for the circuits.
  EXPECT_EQ(obj("guncol").getComponent<gun2_col>(), nullptr);
  EXPECT_NE(obj("guncol").getComponent<gun3_col>(), nullptr);
  // At least 1 rather than exactly 1, as the fill grows in steps and need not land on it.
  for (int n = 1; n <= 3; ++n) EXPECT_GE(alpha("chip_" + std::to_string(n) + "a"), 1.f) << "chip joint " << n;
  EXPECT_FLOAT_EQ(obj("popup").transform.localScale.x, 1.f);

  circuitsDone();
  EXPECT_FLOAT_EQ(obj("popup").transform.localScale.x, 0.f);
  EXPECT_FLOAT_EQ(obj("panel_chip").transform.localScale.x, 1.f);
  EXPECT_EQ(at("wirespopup"), Vec3(0.f, 0.f, 1.f));
  EXPECT_EQ(obj("Ics").transform.childCount(), 4) << "the three circuits and the last point";

  wiresDone();
  EXPECT_EQ(obj("fixedWires").transform.childCount(), 3);
  EXPECT_FLOAT_EQ(obj("wires").transform.localScale.x, 1.f);
  EXPECT_FLOAT_EQ(obj("back_cover").transform.localScale.x, 1.f);
  EXPECT_EQ(gm().toolCount, 1) << "set back to 0, then the first screw in";

  closeBack();
  EXPECT_EQ(gm().toolCount, 5);
  EXPECT_TRUE(logged("screws fixed"));
  EXPECT_EQ(at("tv"), Vec3(0.f, -1.04f, 1.f));
  // 4.8 is the side edge of the view, so the stand has left on the right.
  EXPECT_GT(at("stand").x, 4.8f);

  // In this key 1 means open, whatever its name suggests; 0 is what reads back while nothing has
  // been stored.
  EXPECT_EQ(game->prefs().getInt("LEVEL_4_LOCKED"), 0) << "not before the TV is fixed";
  switchOn();
  EXPECT_EQ(obj("off").getComponent<eng::SpriteRenderer>()->sprite, "TV/on_tv/on");
  EXPECT_GE(alpha("bluescreen"), 1.f) << "the picture is on";
  EXPECT_GE(alpha("newscreena"), 1.f);
  // The arrow swings, so its place depends on the moment: anything from 0.01 left of its rest to
  // 0.21 right of it passes. Its height does not change and is compared exactly below.
  EXPECT_NEAR(at("next").x, kit::kNextRest.x + 0.1f, 0.11f) << "in, and nudging to the right";
  EXPECT_FLOAT_EQ(at("next").y, kit::kNextRest.y);
  EXPECT_TRUE(obj("next").getComponent<kit::PingPongEffect>()->enabled());
  EXPECT_EQ(game->prefs().getInt("LEVEL_4_LOCKED"), 1) << "open as the arrow comes, before its tap";

  ASSERT_TRUE(game.tap("next"));
  ASSERT_TRUE(game.untilScene(scenes::kLoading, 1.0));
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kSelection);
  EXPECT_EQ(game->prefs().getInt("LEVEL_4_LOCKED"), 1);
}

TEST_F(Tv, LeavingBeforeTheNextArrowUnlocksNothing) {
  openBack();
  chipsDone();
  game->loadScene(scenes::kSelection);
  // Gives the change of scene time to happen before the prefs are read.
  game.frames(2);
  // Asks for the key itself, since getInt could not tell a stored 0 from nothing stored.
  EXPECT_FALSE(game->prefs().hasKey("LEVEL_4_LOCKED"));
}

// ---- Chips -------------------------------------------------------------------------------------------

struct Order {
  const char* name;
  std::vector<int> taps;
};
void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }
// Tv is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second test base.
class TvChipOrder : public Tv, public ::testing::WithParamInterface<Order> {};

TEST_P(TvChipOrder, EachBurntChipGoesOnceAndTheNewOnesComeOnlyAfterTheThird) {
  openBack();
  const std::vector<int>& taps = GetParam().taps;
  for (std::size_t i = 0; i < taps.size(); ++i) {
    const std::string chip = "damag" + std::to_string(taps[i]);
    ASSERT_TRUE(game.tap(chip));
    game.wait(0.5);
    EXPECT_FALSE(buttonEnabled(chip)) << chip;
    // The tap itself still succeeds on the disabled button; what must not happen is a second
    // count, checked just below.
    ASSERT_TRUE(game.tap(chip)) << "a second tap on the same chip";
    game.wait(0.5);
    EXPECT_EQ(tv().chipCount, static_cast<int>(i) + 1);
    EXPECT_FLOAT_EQ(alpha("arrw_" + std::to_string(taps[i])), 0.f);
    // Only checked for the first two taps, as the third is what makes the new chips grow.
    if (i < 2) {
      EXPECT_FLOAT_EQ(obj("chip1").transform.localScale.x, 0.f) << "no new chip before the third";
    }
  }
  // With the two half seconds after the third chip's first tap this makes 2.0 s, just over the 1.9
  // s the new chips need.
  game.wait(1.0);
  for (int n = 1; n <= 3; ++n) EXPECT_NE(obj("chip" + std::to_string(n)).getComponent<tv_drag>(), nullptr);
}

// The names become part of the test names, so they have to be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, TvChipOrder,
                         ::testing::Values(Order{"LeftToRight", {1, 2, 3}}, Order{"RightToLeft", {3, 2, 1}},
                                           Order{"MiddleFirst", {2, 3, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tv, TheGunComesOnlyOnceAllThreePartsSitUnderTheirParent) {
  openBack();
  tapChips({1, 2, 3});
  // The gun's place off the bench. It is compared exactly later on, so even a gun that has only
  // begun to move is noticed.
  const Vec3 away = at("gun");
  place("chip1");
  place("chip2");
  // Longer than the 1.2 s the gun takes to arrive, so a gun called too early would be seen.
  game.wait(2.0);
  EXPECT_EQ(at("gun"), away) << "two chips placed";
  EXPECT_EQ(obj("chipsFixed").transform.childCount(), 2);
  // A chip let go short of its slot goes back and is not counted.
  ASSERT_TRUE(game.press("chip3"));
  ASSERT_TRUE(game.move(Vec2(1.5f, 1.5f)));
  ASSERT_TRUE(game.release());
  EXPECT_FLOAT_EQ(alpha("chip3a"), 0.f);
  EXPECT_EQ(at("chip3"), Vec3(3.85f, -1.3f, 1.f));
  game.wait(1.0);
  EXPECT_EQ(at("gun"), away);
  place("chip3");
  game.wait(kGunIn);
  EXPECT_FLOAT_EQ(at("gun").x, -3.85f);
  EXPECT_TRUE(tv().firstFix);
  // Only the first point is open when the gun arrives; the second waits for the first to fill.
  EXPECT_TRUE(obj("chip_1a").getComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(obj("chip_2a").getComponent<eng::BoxCollider>()->enabled());

  solder("chip_");
  game.wait(kPopupIn);
  place("ic1");
  place("ic2");
  game.wait(2.0);
  EXPECT_FLOAT_EQ(at("gun").x, -9.f) << "two circuits placed";
  place("ic3");
  game.wait(kGunIn);
  EXPECT_FLOAT_EQ(at("gun").x, -2.9f);
  // The second showArrows finds the first chip point without a collider: the circuits' first point
  // was opened by showParts.
  EXPECT_EQ(obj("chip_1a").getComponent<eng::BoxCollider>(), nullptr);
  EXPECT_TRUE(obj("ic_1a").getComponent<eng::BoxCollider>()->enabled());
}

// ---- Soldering ---------------------------------------------------------------------------------------

TEST_F(Tv, LiftingTheGunKeepsTheFillAndTouchingAgainRestartsFlareAndSparks) {
  openBack();
  tapChips({1, 2, 3});
  for (int n = 1; n <= 3; ++n) place("chip" + std::to_string(n));
  game.wait(kGunIn);
  auto& flare = *obj("flare").getComponent<eng::ParticleSystem>();
  auto& loop = *SoundManager::instance->loopSource;

  // Touching the second point first does nothing: its collider is still off.
  const Vec3 p2 = at("chip_2a");
  ASSERT_TRUE(game.press("gun"));
  EXPECT_FLOAT_EQ(alpha("arrw_1"), 1.f) << "the gun's hint points at the first chip";
  ASSERT_TRUE(game.move(Vec2(p2.x, p2.y) - kGunTip, 0.4));
  ASSERT_TRUE(game.hold(0.5));
  EXPECT_FLOAT_EQ(alpha("chip_2a"), 0.f);
  EXPECT_FALSE(flare.isEmitting());

  const Vec3 p1 = at("chip_1a");
  ASSERT_TRUE(game.move(Vec2(p1.x, p1.y) - kGunTip, 0.3));
  ASSERT_TRUE(game.hold(1.0));
  EXPECT_TRUE(flare.isEmitting());
  EXPECT_TRUE(loop.isPlaying());
  // smokeCheck is false while the tip is soldering and true again once the gun is lifted, which
  // lets the next touch start the flare and the sound anew.
  EXPECT_FALSE(gm().smokeCheck);
  ASSERT_TRUE(game.release());
  // The flare and the sound need a few frames after the release to stop.
  game.frames(3);
  // A second of contact is about 50 of the 112 steps, a little under half, so the bounds 0.3 and 1
  // leave room for the time spent arriving and leaving.
  const float half = alpha("chip_1a");
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 1.f);
  EXPECT_FALSE(flare.isEmitting());
  EXPECT_FALSE(loop.isPlaying());
  EXPECT_TRUE(gm().smokeCheck);
  EXPECT_FLOAT_EQ(alpha("arrw_1"), 0.f);
  // A full second with the gun away shows that the fill neither runs on nor fades.
  game.wait(1.0);
  EXPECT_FLOAT_EQ(alpha("chip_1a"), half);

  ASSERT_TRUE(game.press("gun"));
  ASSERT_TRUE(game.move(Vec2(p1.x, p1.y) - kGunTip, 0.4));
  ASSERT_TRUE(game.hold(0.2));
  EXPECT_TRUE(flare.isEmitting());
  EXPECT_TRUE(loop.isPlaying());
  // 0.2 + 1.6 = 1.8 s is about 90 steps, too few for an empty point but enough on top of the 50 or
  // so kept. The point can finish only if the fill was not lost.
  ASSERT_TRUE(game.hold(1.6));
  EXPECT_EQ(gm().gun2Count, 2) << "the rest of the fill finished the point";
  EXPECT_EQ(obj("chip_1a").getComponent<eng::BoxCollider>(), nullptr);
  EXPECT_TRUE(obj("chip_2a").getComponent<eng::BoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(alpha("arrw_2"), 1.f);
  EXPECT_TRUE(logged("crack1*******"));
  EXPECT_TRUE(logged("Trigger guncol"));
}

// ---- Wires -------------------------------------------------------------------------------------------

TEST_F(Tv, AWireEndInAnotherColoursSocketStaysLooseAndGoesBack) {
  openBack();
  chipsDone();
  circuitsDone();
  // Where the loose end hangs before it is touched; a refused wire must come back to exactly this
  // place.
  const Vec3 hung = at("wire_1");
  ASSERT_TRUE(game.press("wire_1"));
  ASSERT_TRUE(game.move("socket_red"));
  EXPECT_NE(obj("wire_1").getComponent<wire_drag>(), nullptr) << "still in the hand";
  EXPECT_FALSE(logged("matched"));
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("wire_1"), hung);
  EXPECT_EQ(obj("fixedWires").transform.childCount(), 0);

  // The same wire then goes into its own socket. "matched" was not in the log before, so the line
  // found next comes from this plug.
  plug(1, "socket_blue");
  EXPECT_TRUE(logged("matched"));
  EXPECT_EQ(obj("fixedWires").transform.childCount(), 1);
  EXPECT_FLOAT_EQ(alpha("cable1"), 0.f);
  EXPECT_FLOAT_EQ(alpha("wire_1"), 0.f);
  EXPECT_FLOAT_EQ(alpha("pointer"), 0.f);
  // The loose cable and its end vanish at once, but the connected picture fades in, so it is
  // checked only after a wait.
  game.wait(1.1);
  EXPECT_FLOAT_EQ(alpha("connected1"), 1.f);
}

// ---- Screws ------------------------------------------------------------------------------------------

TEST_F(Tv, TheTipOnAScrewNotDueLeavesItInPlace) {
  enter();
  game.wait(kOpening);
  ASSERT_TRUE(game.press("item1"));
  // Index 2 is the third screw, while the first is due.
  ASSERT_TRUE(game.move(kSnap[2], 0.5));
  EXPECT_NE(obj("item1").getComponent<tv_drag>(), nullptr);
  EXPECT_TRUE(logged("Trigger screw3"));
  // The hint stays on the first screw although the tip touches the third.
  EXPECT_FLOAT_EQ(alpha("pointer_1"), 1.f);
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("item1"), Vec3(-4.19f, 2.05f, 1.f));
  EXPECT_FALSE(obj("col").getComponent<eng::BoxCollider>()->isTrigger);
  // The first screw still comes out normally, and the third keeps its collider, so it can be taken
  // when its turn comes.
  screw(1, kScrewOut);
  EXPECT_EQ(gm().toolCount, 2);
  EXPECT_NE(obj("screw3").getComponent<eng::BoxCollider>(), nullptr);
}

// ---- The scene file ----------------------------------------------------------------------------------


// What a player sees under each target: the screwdriver's tip on the screw it snaps to, the gun's tip
// on each soldering point, the screen zone over the TV's screen, the hand ending on the blue socket.
TEST_F(Tv, EveryTargetLiesOverWhatThePlayerSees) {
  enter();
  game.wait(kOpening);
  // The tip's local position serves as its plain offset from the screwdriver's centre; a turned or
  // scaled screwdriver would need the full transform.
  const Vec3 tipOffset = obj("col").transform.localPosition;
  for (int n = 1; n <= 4; ++n) {
    const Vec3 s = at("screw" + std::to_string(n));
    EXPECT_NEAR(kSnap[n - 1].x + tipOffset.x, s.x, 0.02f) << "screw " << n;
    EXPECT_NEAR(kSnap[n - 1].y + tipOffset.y, s.y, 0.02f) << "screw " << n;
    // The place a screw goes back to must match the screw exactly, since the same snap points are
    // used for closing the back.
    EXPECT_EQ(at("screw" + std::to_string(n) + "a"), s);
  }
  const Vec3 gunTip = obj("guncol").transform.localPosition;
  EXPECT_NEAR(gunTip.x, kGunTip.x, 0.05f);
  EXPECT_NEAR(gunTip.y, kGunTip.y, 0.05f);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(at("chip" + std::to_string(n) + "a"), at("damag" + std::to_string(n))) << "the new chip replaces the burnt one";
    EXPECT_EQ(at("chip_" + std::to_string(n) + "a"), at("chip" + std::to_string(n) + "a"));
  }

  // The screen zone is the cracked screen's area once the TV is home.
  const Vec2 half = obj("broken").getComponent<eng::SpriteRenderer>()->nativeSize() * 0.5f;
  // Worked out from the TV's final place and the cracked screen's offset within it, so the level
  // need not be played to the end to check the zone.
  const Vec3 home = Vec3(0.f, -1.04f, 1.f) + obj("broken").transform.localPosition;
  EXPECT_NEAR(home.x - half.x, tv_drag::kScreenXMin, 0.05f);
  EXPECT_NEAR(home.x + half.x, tv_drag::kScreenXMax, 0.05f);
  EXPECT_NEAR(home.y - half.y, tv_drag::kScreenYMin, 0.05f);
  EXPECT_NEAR(home.y + half.y, tv_drag::kScreenYMax, 0.05f);

  // The wiring hand's fingertip (the art's (-0.28, 0.32)) ends on the blue socket.
  const Vec3 socket = obj("socket_blue").transform.position() - obj("wirespopup").transform.position();
  // The fingertip ends at 0.68 - 0.28 = 0.40 across and 0.19 + 0.32 = 0.51 up. Both are measured
  // from the popup, which is not yet in place at this moment of the level.
  EXPECT_NEAR(0.68f - 0.28f, socket.x, 0.1f);
  EXPECT_NEAR(0.19f + 0.32f, socket.y, 0.1f);
}

// ---- The executable ----------------------------------------------------------------------------------

// The game executable plays the whole level from the selection screen (TV card open) and comes back
// to the selection with the fridge card open.
TEST(TvBinary, AnInputScriptRepairsTheTvAndTheSelectionOpensTheFridge) {
  test::TempDir dir;
  const auto data = dir / "data";
  std::filesystem::create_directories(data);
  // LEVEL_3_LOCKED at 1 opens the TV's card; without it the script's tap on the card would not
  // lead into the level.
  std::ofstream(data / "prefs.json") << R"({"Privacy": 2, "ConsentSet": 1, "LEVEL_3_LOCKED": 1})";
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "1", "--input-script",
                                   std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/tv_repair.jsonl", "--report",
                                   report.string(), "--data-dir", data.string()});
  // Stops here on a failed run, as the report read next may then not have been written.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  // The selection, the loading screen, the TV, the loading screen and the selection again.
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{1, 11, 9, 11, 1}));
  EXPECT_EQ(j["prefs"]["LEVEL_4_LOCKED"], 1);
  int unlockedAfterTv = 0;
  bool inTv = false;
  for (const auto& line : j["log"]) {
    const std::string text = line.get<std::string>();
    EXPECT_EQ(text.find("missing in the scene"), std::string::npos) << text;
    // Stays true from the last screw on, so unlock lines logged by the first visit to the
    // selection are not counted.
    inTv |= text.find("screws fixed") != std::string::npos;
    if (inTv && text.find("selection4 unlocked") != std::string::npos) ++unlockedAfterTv;
  }
  EXPECT_EQ(unlockedAfterTv, 1) << j["log"];
}

}  // namespace
