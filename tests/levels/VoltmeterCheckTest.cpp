// The voltmeter check that the battery and screen scenes share, once through the table of each
// scene's values, on the real scene files: the check is opened directly, the probes are fixed in the
// opposite order to their names, the needle is tapped, and the reading, the blink and the close are
// timed from the needle's arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SceneList.h"
#include "kit/DragBase.h"
#include "kit/ProbeCable.h"
#include "levels/laptop/VoltmeterCheck.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"
#include "support/LevelScene.h"
#include "support/Player.h"

namespace {

using eng::Vec2;
using eng::Vec3;

struct MeterRow {
  const char* name;
  int scene;
  int device;
  const char* controller;
  Vec3 w1, w2;
  bool textFirst;
  Vec2 zoneInside;      // a point inside the probes' zone
  Vec3 p1, p2;
  const char* wireHint, *needleHint;
  float needleTime;
  bool steadyReading;
  const char* wireCueParticles;  // what the probe drop plays
  Vec3 textAfter;                // where "text" goes once the meter has closed
};

void PrintTo(const MeterRow& r, std::ostream* os) { *os << r.name; }

const MeterRow kRows[] = {
    {"Battery", scenes::kBattery, 2, "s2_Battery", {-2.33f, -2.45f, 1.f}, {-2.88f, -2.45f, 1.f}, false,
     {1.2f, -1.6f}, {1.485f, -1.789f, 0.f}, {0.895f, -1.789f, 0.f}, "arrw4", "arrw5", 1.f, false, "hit2",
     {0.f, 0.f, 1.f}},
    {"Screen", scenes::kScreen, 1, "s3_Screen", {-1.34f, -2.45f, 1.f}, {-1.89f, -2.45f, 1.f}, true,
     {-0.4f, -1.3f}, {0.22f, -2.04f, 0.f}, {-1.04f, -2.04f, 0.f}, "arrw2", "arrw3", 0.7f, true, "task",
     {-0.2f, 5.4f, 1.f}},
};

class MeterCheck : public test::LevelScene, public ::testing::WithParamInterface<MeterRow> {
 protected:
  void SetUp() override { enter(GetParam().scene, GetParam().device, 7); }
  void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
  }
};

TEST_P(MeterCheck, RunsWithTheScenesValues) {
  const MeterRow& row = GetParam();
  auto* meter = obj(row.controller).getComponent<VoltmeterCheck>();
  ASSERT_NE(meter, nullptr);
  EXPECT_FALSE(buttonEnabled("needle"));
  meter->openMeter();

  game.wait(0.8);
  EXPECT_NEAR(obj("popup").transform.localScale.x, meter->meterValues().openScale, 1e-3f);
  game.wait(1.0 + (row.textFirst ? 1.0 : 0.0));
  expectNear(at("wire1"), row.w1);
  expectNear(at("wire2"), row.w2);
  if (row.textFirst) expectNear(at("text"), meter->meterValues().textAt);

  // The second probe first: the places go by the order of fixing.
  ASSERT_TRUE(game.press("wire2"));
  EXPECT_FLOAT_EQ(alpha(row.wireHint), 1.f);
  ASSERT_TRUE(game.move(row.zoneInside, 0.4));
  EXPECT_EQ(obj("wire2").getComponent<kit::DragBase>(), nullptr) << "fixed before the finger is lifted";
  ASSERT_TRUE(game.release());
  expectNear(at("wire2"), row.p1);
  EXPECT_FLOAT_EQ(alpha(row.wireHint), 0.f);
  EXPECT_EQ(obj("wire2").getComponent<eng::SpriteRenderer>()->sortingOrder, 58);
  EXPECT_EQ(obj("wire2").transform.child(0)->gameObject().getComponent<eng::SpriteRenderer>()->sortingOrder, 57);
  EXPECT_TRUE(obj(row.wireCueParticles).getComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(buttonEnabled("needle"));

  ASSERT_TRUE(game.press("wire1"));
  ASSERT_TRUE(game.move(row.zoneInside, 0.4));
  ASSERT_TRUE(game.release());
  expectNear(at("wire1"), row.p2);
  EXPECT_EQ(meter->wireCount, 2);
  EXPECT_TRUE(buttonEnabled("needle"));
  EXPECT_FLOAT_EQ(alpha(row.needleHint), 1.f);

  ASSERT_TRUE(game.tap("needle"));
  // Frame by frame to the needle's arrival; the swing takes the scene's time.
  int frames = 0;
  while (std::abs(zTurn("needle") - VoltmeterCheck::kNeedleAngle) > 0.01f && frames < 120) {
    game.frames(1);
    ++frames;
  }
  // (The button sends its release message a frame or two after the finger lifts.)
  EXPECT_NEAR(frames * test::Player::kFrame, row.needleTime, 0.1f);
  EXPECT_FLOAT_EQ(alpha(row.needleHint), 0.f);
  EXPECT_FALSE(buttonEnabled("needle"));
  if (row.steadyReading) {
    EXPECT_FLOAT_EQ(alpha("15"), 1.f) << "the reading lights up at once";
  }

  // Dark 0.3 s, lit 0.2 s, again and again; sampled in the middle of each phase.
  const double samples[] = {0.15, 0.4, 0.65, 0.9, 1.15, 1.4, 1.65, 1.9};
  double now = 0;
  for (double t : samples) {
    game.seconds(t - now);
    now = t;
    const double phase = std::fmod(t, 0.5);
    EXPECT_FLOAT_EQ(alpha("low"), phase >= 0.3 ? 1.f : 0.f) << "at " << t << " s";
  }
  // stopMeter at 2 s: the blink ends where it is (dark, at the start of a new cycle) and stays so.
  game.seconds(2.6 - now);
  EXPECT_FLOAT_EQ(alpha("low"), 0.f);
  if (row.steadyReading) {
    EXPECT_FLOAT_EQ(alpha("15"), 1.f) << "the reading stays lit";
  }
  game.wait(0.5);
  expectNear(at("wire1"), VoltmeterCheck::kWire1Gone);
  expectNear(at("wire2"), VoltmeterCheck::kWire2Gone);
  EXPECT_FLOAT_EQ(alpha("low"), 0.f);
  game.wait(0.6);
  EXPECT_NEAR(obj("popup").transform.localScale.x, 0.f, 1e-3f);
  game.wait(0.8);
  expectNear(at("text"), row.textAfter);
}

// Each probe is wired to its jack by a lead: nothing while the meter is shut, a closed chain from the
// jack to the top of the probe's coiled cable while it is open, under the finger and once fixed. (A
// probe moved by a tween is followed a frame late, which its coil hides.)
TEST_P(MeterCheck, LeadsRunFromTheJacksToTheProbesWhileTheMeterIsOpen) {
  eng::Engine& e = game.engine();
  auto leads = [&](const std::string& probe) {
    std::vector<eng::SpriteRenderer*> out;
    for (eng::GameObject* o : e.allObjects())
      if (o->name == probe + " lead" && o->activeInHierarchy()) out.push_back(o->getComponent<eng::SpriteRenderer>());
    return out;
  };
  auto expectWired = [&](const char* probe, const char* when) {
    const auto pieces = leads(probe);
    ASSERT_EQ(pieces.size(), 2u * ProbeCable::kSegments) << probe << " " << when;
    const auto* cable = obj(probe).getComponent<ProbeCable>();
    const Vec2 jack(obj("popup").transform.transformPoint(cable->jack));
    const Vec2 end(obj(probe).transform.transformPoint(cable->end));
    // The chain's ends are those of its first and last colour pieces (outline, colour, outline, ...).
    auto tip = [](const eng::SpriteRenderer& s, float side) {
      const float a = glm::radians(s.transform().localEulerAngles().z);
      const float half = (s.size.x - s.size.y) / 2;
      return Vec2(s.transform().localPosition) + side * half * Vec2(std::cos(a), std::sin(a));
    };
    EXPECT_LT(glm::length(tip(*pieces[1], -1) - jack), 1e-3f) << probe << " " << when;
    EXPECT_LT(glm::length(tip(*pieces.back(), 1) - end), 1e-3f) << probe << " " << when;
    for (std::size_t i = 3; i < pieces.size(); i += 2)
      EXPECT_LT(glm::length(tip(*pieces[i], -1) - tip(*pieces[i - 2], 1)), 1e-3f) << probe << " broken at " << i;
  };
  EXPECT_TRUE(leads("wire1").empty()) << "shown with the meter shut";
  obj(GetParam().controller).getComponent<VoltmeterCheck>()->openMeter();
  game.wait(GetParam().textFirst ? 2.8 : 1.8);  // the probes are in and draggable
  ASSERT_TRUE(game.press("wire1"));
  ASSERT_TRUE(game.move(GetParam().zoneInside, 0.4));
  expectWired("wire1", "under the finger");
  ASSERT_TRUE(game.release());
  EXPECT_EQ(obj(GetParam().controller).getComponent<VoltmeterCheck>()->wireCount, 1);
  ASSERT_TRUE(game.press("wire2"));
  ASSERT_TRUE(game.move(GetParam().zoneInside, 0.4));
  ASSERT_TRUE(game.release());
  game.frames(1);
  for (const char* probe : {"wire1", "wire2"}) expectWired(probe, "fixed");
}

INSTANTIATE_TEST_SUITE_P(Scenes, MeterCheck, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeterZone, APointExactlyOnABoundIsOutside) {
  const VoltmeterCheck::Zone z{-1.f, 1.f, -2.f, 2.f};
  struct Case {
    const char* name;
    Vec3 p;
    bool inside;
  } cases[] = {
      {"centre", {0.f, 0.f, 0.f}, true},      {"on xmin", {-1.f, 0.f, 0.f}, false},
      {"on xmax", {1.f, 0.f, 0.f}, false},    {"on ymin", {0.f, -2.f, 0.f}, false},
      {"on ymax", {0.f, 2.f, 0.f}, false},    {"just inside a corner", {0.999f, 1.999f, 0.f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(z.holds(c.p), c.inside) << c.name;
}

}  // namespace
