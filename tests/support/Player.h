#pragma once
// Plays a game in tests as a person would: taps, presses, drags, rubs and holds objects by name or
// world point, and waits for seconds or for a scene. Each step runs headless frames of 1/60 s (or of
// 1/fps s after setFps) through the same finger that input scripts use. A step that cannot be done
// (no such object, a scene that never comes) fails the test and returns false.
//
//   test::TestGame game;                     // the real assets, a temporary data folder
//   ASSERT_TRUE(game.start(1));              // enter scene 1
//   game.tap("card3");
//   ASSERT_TRUE(game.untilScene(9));
//   game.press("item1"); game.move("screw1", 0.5); game.release();
#include <filesystem>
#include <memory>
#include <string>

#include "app/Action.h"
#include "app/Finger.h"
#include "platform/Engine.h"
#include "support/TempDir.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

namespace test {

// An object name or a world point.
struct Where {
  Where(const char* name) : target(app::Target::object(name)) {}
  Where(std::string name) : target(app::Target::object(std::move(name))) {}
  Where(eng::Vec2 world) : target(app::Target::at(world)) {}
  Where(float x, float y) : target(app::Target::at({x, y})) {}
  app::Target target;
};

class Player {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit Player(eng::Engine& engine) : engine_(engine) {}

  // Frames of 1/fps s from now on (60 unless set), as `--fps` plays them.
  void setFps(int fps) { frame_ = 1.f / static_cast<float>(fps); }
  float frameSeconds() const { return frame_; }

  // Runs frames with the finger left where it is (held or not).
  void frames(int n);
  void seconds(double s);

  bool tap(const Where& w) { return run(app::Action::tap(w.target)); }
  bool press(const Where& w) { return run(app::Action::press(w.target)); }
  bool move(const Where& w, double s = app::Action::kMoveSeconds) { return run(app::Action::move(w.target, s)); }
  // Press on `from`, move to `to`, release: one drag.
  bool drag(const Where& from, const Where& to, double s = app::Action::kMoveSeconds);
  bool rub(const Where& w, float radius = app::Action::kRubRadius, double s = app::Action::kRubSeconds) {
    return run(app::Action::rub(w.target, radius, s));
  }
  bool hold(double s) { return run(app::Action::hold(s)); }
  bool release() { return run(app::Action::release()); }
  bool back() { return run(app::Action::back()); }
  bool wait(double s) { return run(app::Action::wait(s)); }
  bool untilScene(int index, double timeout = app::Action::kUntilSceneTimeout) {
    return run(app::Action::untilScene(index, timeout));
  }
  // Plays one action to its end.
  bool run(const app::Action& a);

  eng::Engine& engine() { return engine_; }
  const app::Finger& finger() const { return finger_; }

 private:
  void frame();
  eng::Engine& engine_;
  app::Finger finger_;
  float frame_ = kFrame;
};

struct TestGameConfig {
  std::filesystem::path assets = REPAIRSHOP_SOURCE_ASSETS;
  std::filesystem::path dataDir;  // empty: a temporary folder removed at the end
  bool offline = false;
  bool verbose = false;
};

namespace detail {
// Owns what the player plays on, so that it exists before the Player base is built.
struct GameParts {
  explicit GameParts(const TestGameConfig& c);
  TempDir data;
  std::unique_ptr<eng::Engine> engine;
};
}  // namespace detail

// An engine with every game component registered, a data folder of its own and a player.
class TestGame : private detail::GameParts, public Player {
 public:
  explicit TestGame(const TestGameConfig& c = {});

  eng::Engine& engine() { return *GameParts::engine; }
  eng::Engine* operator->() { return GameParts::engine.get(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Loads the scene list (first time) and enters `scene` now; false (a test failure) on an error.
  bool start(int scene);

  // What level tests look at: the object of this name, active or not (throws when there is none, so
  // that a renamed object fails the test with its name), its sprite (throws when it has none), that
  // sprite's alpha and its world position.
  eng::GameObject& object(const std::string& name);
  eng::SpriteRenderer& sprite(const std::string& name);
  float alpha(const std::string& name);
  eng::Vec3 at(const std::string& name) { return object(name).transform.position(); }

 private:
  std::filesystem::path dataDir_;
  bool listLoaded_ = false;
};

}  // namespace test
