// Particle presets: seeded repeatability, one-shots that end, loops that run until stopped, aim.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Particles.h"

using namespace eng;

namespace {

// Plays particle presets in a real engine at 60 frames a second and checks what is alive, emitting
// or playing after a given time. A system is made with its preset and seed, started by play, and
// advanced only by the frames that seconds runs. Systems made in one test share the engine, so
// they all advance together. The last test sets its systems up from scene JSON instead and also
// checks what is logged or refused.
struct ParticlesTest : ::testing::Test {
  Engine e{EngineConfig{}};

  ParticleSystem& make(const std::string& preset, std::uint32_t seed = 1) {
    auto& ps = e.createObject(preset).addComponent<ParticleSystem>();
    ps.preset = preset;
    ps.seed = seed;
    return ps;
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
    // number loses none: 0.2 s is 12 frames.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) e.frame(1.f / 60);
  }
};

const char* const kPresets[] = {"burst", "stars", "spray", "air", "sparks", "smoke", "glue"};

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  for (const char* preset : kPresets) {
    SCOPED_TRACE(preset);
    ParticleSystem& a = make(preset, 7);
    ParticleSystem& b = make(preset, 7);
    ParticleSystem& c = make(preset, 8);
    a.play(), b.play(), c.play();
    seconds(0.2f);
    ASSERT_FALSE(a.particles().empty());
    ASSERT_EQ(a.particles().size(), b.particles().size());
    // A different count already proves the seeds differ; otherwise one differing position is
    // enough.
    bool differs = a.particles().size() != c.particles().size();
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
      EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
      EXPECT_EQ(a.particles()[i].color, b.particles()[i].color);
      // Another seed may give fewer particles, so the index is checked against c's own count.
      if (i < c.particles().size()) differs |= a.particles()[i].position != c.particles()[i].position;
    }
    EXPECT_TRUE(differs);
  }
}

TEST_F(ParticlesTest, OneShotsEndByThemselvesAndPlayStartsThemOver) {
  struct Case {
    const char* preset;
    float endsBefore;  // seconds
  };
  for (const Case& c : {Case{"burst", 1.1f}, Case{"stars", 1.6f}, Case{"spray", 1.2f}}) {
    SCOPED_TRACE(c.preset);
    ParticleSystem& ps = make(c.preset);
    EXPECT_FALSE(ps.looping());
    ps.play();
    seconds(0.2f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.particles().empty());
    // Together with the 0.2 s already run this reaches endsBefore: for "burst" 12 frames and then
    // 54 more.
    seconds(c.endsBefore - 0.2f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.particles().empty());

    // The same component plays again after it has ended by itself.
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    seconds(0.1f);
    EXPECT_FALSE(ps.particles().empty());
  }
}

TEST_F(ParticlesTest, LoopsEmitUntilStoppedThenTheirParticlesDieOut) {
  for (const char* preset : {"sparks", "smoke", "glue"}) {
    SCOPED_TRACE(preset);
    ParticleSystem& ps = make(preset);
    EXPECT_TRUE(ps.looping());
    ps.play();
    // After stop the particles are gone within 2.6 s, so those seen in the later seconds must have
    // been emitted along the way and not by the first burst.
    for (int s = 0; s < 5; ++s) {
      seconds(1.f);
      EXPECT_TRUE(ps.isEmitting());
      EXPECT_FALSE(ps.particles().empty());
    }
    ps.stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "live particles keep it playing";
    const std::size_t live = ps.particles().size();
    seconds(0.1f);
    EXPECT_LE(ps.particles().size(), live) << "nothing new after stop";
    seconds(2.5f);
    EXPECT_FALSE(ps.isPlaying());
  }
}

TEST_F(ParticlesTest, ParticlesStayInTheWorldWhenTheEmitterMoves) {
  ParticleSystem& ps = make("burst");
  ps.play();
  seconds(0.1f);
  // auto makes a copy, so the next frame moves the live particles and not this snapshot.
  const auto before = ps.particles();
  ps.transform().localPosition = {3, 2, 0};
  e.frame(1.f / 60);
  // The loop pairs particles by index, which holds only if none was born or died in this frame.
  ASSERT_EQ(ps.particles().size(), before.size());
  // The emitter jumps about 3.6 units. A particle tied to it would move as far, while one left in
  // the world moves only by its own speed for one frame.
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(glm::length(ps.particles()[i].position - before[i].position), 0.2f);
}

TEST_F(ParticlesTest, SprayFollowsTheEmittersRotation) {
  struct Case {
    Vec3 euler;
    Vec2 direction;
  };
  for (const Case& c : {Case{{0, 0, 0}, {1, 0}}, Case{{0, 0, 90}, {0, 1}}, Case{{0, 0, 180}, {-1, 0}},
                        Case{{0, 180, 0}, {-1, 0}}}) {
    SCOPED_TRACE(c.euler.z + c.euler.y);
    ParticleSystem& ps = make("spray");
    ps.transform().setLocalEulerAngles(c.euler);
    ps.play();
    seconds(0.2f);
    // The emitter sits at the origin, so the mean position is also the mean direction of the
    // spray. A dot product above 0.9 allows about 25 degrees of error.
    Vec2 mean{0.f};
    for (const Particle& p : ps.particles()) mean += Vec2(p.position);
    mean /= static_cast<float>(ps.particles().size());
    EXPECT_GT(glm::dot(glm::normalize(mean), c.direction), 0.9f);
  }
}

TEST_F(ParticlesTest, SceneFilesSetThePresetAndMayOverrideLooping) {
  const auto scene = nlohmann::json::parse(R"({"objects": [
    {"name": "air", "particles": {"preset": "spray", "loop": true, "playOnAwake": true}},
    {"name": "odd", "particles": {"preset": "fireworks"}}]})");
  ASSERT_TRUE(e.enterSceneJson(scene, "test"));
  auto& air = *e.find("air")->getComponent<ParticleSystem>();
  EXPECT_EQ(air.texture(), "ui/particle_dot");
  // A plain spray has ended by 1.2 s, so emitting after 3 s shows that the scene's loop value won
  // over the preset.
  seconds(3.f);
  EXPECT_TRUE(air.isEmitting());
  // An unknown preset does not stop the scene from loading; it is logged with the object's name
  // and "burst" is used.
  EXPECT_TRUE(e.log().contains("object \"odd\": unknown particle preset \"fireworks\", drawing \"burst\""));

  std::string error;
  const auto bad = nlohmann::json::parse(R"({"objects": [{"name": "x", "particles": {"loop": "yes"}}]})");
  // A value of the wrong type does refuse the scene, and the error names the key by its path.
  EXPECT_FALSE(e.enterSceneJson(bad, "bad.json", -1, &error));
  EXPECT_NE(error.find("particles.loop"), std::string::npos) << error;
}

}  // namespace
