// Keyframed animator: sampled values, looping, enabling, and the scene-file form of its tracks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"

using namespace eng;

namespace {

// Disabled at load so that each test picks the moment the clip begins. The clip lasts 2 s, the
// time of the latest key among the four tracks. The position keys give only x and y, so z has to
// stay at the 1 set here. The first track names no target and moves the animator's own object.
const char* const kScene = R"({"objects": [
  {"name": "selection", "position": [0, 0, 1],
   "animator": {"enabled": false, "loop": false, "tracks": [
     {"property": "position", "keys": [[0, 0, 0], [1, 2, 4]]},
     {"target": "card", "property": "scale", "keys": [[0, 0, 0, 1], [0.5, 1, 1, 1]]},
     {"target": "card", "property": "rotation", "keys": [[0, 0], [2, 90]]},
     {"target": "card", "property": "alpha", "keys": [[1, 1], [2, 0]]}]},
   "children": [{"name": "card", "sprite": {"sprite": "ui/star"}}]}]})";

EngineConfig realAssets() {
  EngineConfig c;
  c.assets = REPAIRSHOP_SOURCE_ASSETS;  // the card's sprite is a real one
  return c;
}

struct AnimatorTest : ::testing::Test {
  Engine e{realAssets()};
  GameObject* root = nullptr;
  GameObject* card = nullptr;
  Animator* anim = nullptr;

  void SetUp() override {
    std::string error;
    // A fatal failure here keeps gtest from running the test body, which uses the three pointers
    // unchecked.
    ASSERT_TRUE(e.enterSceneJson(nlohmann::json::parse(kScene), "test", -1, &error)) << error;
    root = e.find("selection");
    card = e.find("card");
    anim = root->getComponent<Animator>();
  }
  void seconds(float s) {
    // Adding 0.5 makes the cast round to the nearest whole frame instead of cutting off: 0.25 s
    // gives 15.5 and so 15 frames.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) e.frame(1.f / 60);
  }
};

TEST_F(AnimatorTest, ADisabledAnimatorLeavesEverythingAlone) {
  seconds(1.f);
  EXPECT_EQ(root->transform.localPosition, Vec3(0, 0, 1));
  EXPECT_EQ(card->transform.localScale, Vec3(1.f));
  EXPECT_EQ(card->getComponent<SpriteRenderer>()->color.a, 1.f);
}

TEST_F(AnimatorTest, TracksAreSampledFromTheMomentItIsEnabled) {
  seconds(3.f);  // time before enabling does not count
  anim->setEnabled(true);
  // No frame runs between enabling and this check, so setEnabled itself has to write the first
  // sample.
  EXPECT_EQ(card->transform.localScale, Vec3(0, 0, 1)) << "the first keys apply at once";
  struct Step {
    float after;  // seconds since the previous step
    Vec3 position, scale;
    float angle, alpha;
  };
  // The times add up to 0.25, 1, 1.5 and 2.5 s. At 0.25 s position is a quarter of (2, 4), scale
  // is half way through its 0.5 s, and the angle is 90 * 0.25 / 2 = 11.25. At 1.5 s alpha is half
  // way between its keys at 1 and 2.
  const Step steps[] = {
      {0.25f, {0.5f, 1, 1}, {0.5f, 0.5f, 1}, 11.25f, 1},
      {0.75f, {2, 4, 1}, {1, 1, 1}, 45, 1},     // position ends, z untouched (keys without z)
      {0.5f, {2, 4, 1}, {1, 1, 1}, 67.5f, 0.5f},
      {1.0f, {2, 4, 1}, {1, 1, 1}, 90, 0},      // after the last key the last value holds
  };
  auto* sprite = card->getComponent<SpriteRenderer>();
  for (const Step& s : steps) {
    seconds(s.after);
    SCOPED_TRACE(anim->playTime());
    EXPECT_NEAR(glm::distance(root->transform.localPosition, s.position), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(card->transform.localScale, s.scale), 0, 1e-3f);
    EXPECT_NEAR(card->transform.localEulerAngles().z, s.angle, 1e-2f);
    EXPECT_NEAR(sprite->color.a, s.alpha, 1e-3f);
  }
  EXPECT_TRUE(anim->finished());
}

TEST_F(AnimatorTest, ALoopStartsOverAndReEnablingRestarts) {
  anim->loop = true;
  anim->setEnabled(true);
  seconds(2.5f);  // the clip is 2 s long
  // One full pass of 2 s is taken off, which leaves 0.5 s. The position track lasts 1 s, so x is
  // then 2 * 0.5 = 1.
  EXPECT_NEAR(anim->playTime(), 0.5f, 1e-3f);
  EXPECT_NEAR(root->transform.localPosition.x, 1.f, 1e-3f);
  EXPECT_FALSE(anim->finished());

  anim->loop = false;
  anim->setEnabled(false);
  seconds(0.5f);
  EXPECT_NEAR(root->transform.localPosition.x, 1.f, 1e-3f) << "paused while disabled";
  anim->setEnabled(true);
  // Both checks come before the next frame: enabling resets the time and puts the first keys back
  // at once, with z still 1.
  EXPECT_EQ(anim->playTime(), 0.f);
  EXPECT_EQ(root->transform.localPosition, Vec3(0, 0, 1));
}

TEST_F(AnimatorTest, FaultyTracksAreRefusedWithTheFieldNamed) {
  struct Case {
    const char* track;
    const char* says;
  };
  const Case cases[] = {
      {R"({"property": "colour", "keys": [[0, 1]]})", "unknown property \"colour\""},
      {R"({"property": "alpha", "keys": [[0, 1, 2]]})", "each key is [time, 1 numbers]"},
      {R"({"property": "position", "keys": [[0, 1]]})", "each key is [time, 2 or 3 numbers]"},
      {R"({"property": "position", "keys": [[0, 1, 1], [1, 1, 1, 1]]})", "same number of values"},
      {R"({"property": "scale", "keys": [[1, 1, 1], [0, 1, 1]]})", "must not go backwards"},
      {R"({"property": "alpha", "keys": []})", "needs \"keys\""},
      {R"({"property": "alpha", "keys": [[0, 1]], "ease": "OutBack"})", "unknown track key \"ease\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    // The scene holds one object with one track, so the error can only come from the faulty track.
    const auto scene = nlohmann::json::parse(std::string(R"({"objects": [{"name": "a", "animator": {"tracks": [)") +
                                             c.track + "]}}]}");
    std::string error;
    EXPECT_FALSE(e.enterSceneJson(scene, "bad.json", -1, &error));
    EXPECT_NE(error.find("field \"animator.tracks\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
