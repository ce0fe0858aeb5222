/*
 * Turns each player action into engine frames: run() starts it on the finger, then steps frames
 * until the finger reports an end. GameParts builds the engine and its data folder first, and
 * TestGame adds scene entry and lookups by name on top.
 */
#include "support/Player.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/registry/GameRegistry.h"
#include "platform/Sprite.h"

namespace test {

namespace {
// A step that has not ended after this many frames (over half an hour of game time) is stuck: the
// game stopped its clock, most likely.
constexpr int kStuckFrames = 60 * 60 * 30;
}  // namespace

void Player::frame() {
  // The finger acts before the engine's frame, so the game sees the new input within that same
  // frame.
  finger_.beforeFrame(engine_, frame_);
  engine_.frame(frame_);
}

void Player::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void Player::seconds(double s) { wait(s); }

bool Player::drag(const Where& from, const Where& to, double s) {
  return press(from) && move(to, s) && release();
}

bool Player::run(const app::Action& a) {
  std::string error;
  // An action that is already over when started runs no frames at all.
  auto status = finger_.start(a, engine_, error);
  for (int n = 0; status == app::Finger::Status::Running; ++n) {
    if (n == kStuckFrames) {
      ADD_FAILURE() << "the action did not end within " << kStuckFrames << " frames";
      return false;
    }
    frame();
    status = finger_.afterFrame(engine_, error);
  }
  if (status == app::Finger::Status::Failed) {
    ADD_FAILURE() << error;
    return false;
  }
  return true;
}

detail::GameParts::GameParts(const TestGameConfig& c) : data("repairshop-data") {
  eng::EngineConfig config;
  config.assets = c.assets;
  // The temporary folder is made in either case but used only when the config names none. A folder
  // named by the caller lets a later game find the same data.
  config.dataDir = c.dataDir.empty() ? data.path() : c.dataDir;
  config.offline = c.offline;
  config.verbose = c.verbose;
  engine = std::make_unique<eng::Engine>(config);
  setUpGame(*engine);
}

TestGame::TestGame(const TestGameConfig& c)
    : GameParts(c), Player(*GameParts::engine), dataDir_(GameParts::engine->config().dataDir) {}

bool TestGame::start(int scene) {
  // The list is read once per game, so later calls only enter a scene.
  if (!listLoaded_) {
    if (!engine().loadBuildList()) {
      ADD_FAILURE() << "cannot load the scene list of " << engine().config().assets;
      return false;
    }
    listLoaded_ = true;
  }
  std::string error;
  if (!engine().enterScene(scene, &error)) {
    ADD_FAILURE() << error;
    return false;
  }
  return true;
}

eng::GameObject& TestGame::object(const std::string& name) {
  // Active objects are tried first, so an active one wins over an inactive one of the same name.
  eng::GameObject* o = engine().find(name);
  if (!o) o = engine().findIncludingInactive(name);
  if (!o) throw std::runtime_error("no object named \"" + name + "\" in the scene");
  return *o;
}

eng::SpriteRenderer& TestGame::sprite(const std::string& name) {
  auto* sprite = object(name).getComponent<eng::SpriteRenderer>();
  if (!sprite) throw std::runtime_error("\"" + name + "\" has no sprite");
  return *sprite;
}

float TestGame::alpha(const std::string& name) { return sprite(name).color.a; }

}  // namespace test
