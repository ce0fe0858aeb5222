// The game away (a minimised window, a hidden page, a locked phone): it lets go of the tool in the
// finger, its frames stand still whatever the back end does meanwhile, and it comes back where it was.
#include <gtest/gtest.h>

#include "core/SceneList.h"
#include "platform/Audio.h"
#include "screens/LoadingScreen.h"
#include "support/LevelScene.h"

namespace {

// Counts what the engine tells its sound output.
struct Output : eng::AudioOutput {
  void play(const eng::AudioSource&) override {}
  void stop(const eng::AudioSource&) override {}
  void playOneShot(const eng::AudioSource&, const eng::AudioClip&, float) override {}
  void setVolume(const eng::AudioSource&) override {}
  void forget(const eng::AudioSource&) override {}
  void setPaused(bool p) override { paused = p; }
  bool paused = false;
};

struct Clocks {
  double time, unscaled, real;
  std::int64_t frames;
  bool operator==(const Clocks&) const = default;
};

Clocks clocks(const eng::Engine& e) {
  const eng::Time& t = e.time();
  return {t.time, t.unscaledTime, t.realtimeSinceStartup, t.frameCount};
}

class Away : public test::LevelScene {};

TEST_F(Away, AHeldToolIsLetGoTheGameStandsStillAndComesBackWhereItWas) {
  Output out;
  game->setAudioOutput(&out);
  enter(scenes::kTV, 3, 3);
  game.wait(4.0);  // the back view and the screwdriver have arrived
  const eng::Vec3 home = at("item1");
  ASSERT_TRUE(game.press("item1"));
  ASSERT_TRUE(game.move(eng::Vec2(home.x + 1.5f, home.y + 1.f), 0.3));

  game->setAway(true);
  EXPECT_TRUE(out.paused) << "the sound is held";
  game.frames(1);
  const eng::Vec3 letGo = at("item1");
  EXPECT_NEAR(letGo.x, home.x, 0.3f) << "let go, the tool is on its way back";
  const Clocks before = clocks(game.engine());
  ASSERT_TRUE(game.move(eng::Vec2(home.x + 2.5f, home.y + 1.5f), 0.3));
  game.frames(600);  // ten seconds in the pocket
  EXPECT_EQ(clocks(game.engine()), before) << "no clock moves, real time included";
  EXPECT_EQ(at("item1"), letGo) << "nothing moves";

  ASSERT_TRUE(game.release());
  game->setAway(false);
  EXPECT_FALSE(out.paused);
  game.frames(60);
  EXPECT_NEAR(game->time().time, before.time + 1.0, 1e-3) << "time goes on from where it stood";
  EXPECT_NEAR(at("item1").x, home.x, 1e-3f) << "the tool finished its way home";
  game->setAudioOutput(nullptr);
}

TEST_F(Away, TheLoadingScreenWaitsAndLoadsOnlyOnceTheGameIsBack) {
  enter(scenes::kMainMenu, 0, 1);
  LoadingScreen::handOff(game.engine(), scenes::kSelection);
  game.frames(2);
  ASSERT_EQ(game->sceneIndex(), scenes::kLoading);
  game->setAway(true);
  game.frames(600);
  EXPECT_EQ(game->sceneIndex(), scenes::kLoading) << "no loading step runs away";
  game->setAway(false);
  ASSERT_TRUE(game.untilScene(scenes::kSelection, 5));
}

}  // namespace
