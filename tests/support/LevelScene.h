#pragma once
// The fixture level tests build on: a game, the entry into a level scene on a fresh state, and what
// those tests look at in almost every scene.
//
//   class Broken : public test::LevelScene {
//     void enter(int device) { LevelScene::enter(scenes::kBrokenScreen, device, 9); }
//   };
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/Sprite.h"
#include "support/Player.h"

namespace test {

class LevelScene : public ::testing::Test {
 protected:
  TestGame game;

  // A fresh game state: GameManager, the random numbers from `seed`, no level due on the loading
  // screen.
  void reset(std::uint32_t seed);
  // reset(seed), then `scene` entered for `device` (GameManager's selectionCheck; 0 is none, as after
  // a reset) and one frame run so that its controller has started.
  void enter(int scene, int device, std::uint32_t seed);

  eng::GameObject& obj(const std::string& name) { return game.object(name); }
  float alpha(const std::string& name) { return game.alpha(name); }
  eng::Vec3 at(const std::string& name) { return game.at(name); }
  eng::SpriteRenderer& sprite(const std::string& name) { return game.sprite(name); }
  // The object's turn about z, in (-180, 180].
  float zTurn(const std::string& name);

  // Whether the ToolButton on this object takes taps now.
  bool buttonEnabled(const std::string& name);
  // GameManager's step counter of the running scene.
  static int toolCount();
  // Whether the sound manager's loop (screwdriver, soldering iron, sparks) is playing.
  static bool loopPlaying();
  // Whether the game logged exactly this line.
  bool logged(const std::string& line);

  // Presses `what`, moves it to `to` in `s` seconds and lets go.
  void carry(const Where& what, const Where& to, double s = 0.5) { ASSERT_TRUE(game.drag(what, to, s)); }
};

}  // namespace test
