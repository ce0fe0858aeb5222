#pragma once
// Small components and a scene for the command-line tests; the game's own components are not needed.
#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace apptest {

// Counts the pointer callbacks its object receives.
class TapCounter : public eng::Component {
  ENG_COMPONENT(TapCounter)
 public:
  int downs = 0, drags = 0, ups = 0;
  void onPointerDown() override { ++downs; }
  void onPointerDrag() override { ++drags; }
  void onPointerUp() override { ++ups; }
};

// Counts the frames on which the back key went down.
class BackCounter : public eng::Component {
  ENG_COMPONENT(BackCounter)
 public:
  int backs = 0;
  void update() override;
};

// Asks for scene `scene` once `seconds` of game time have passed.
class SceneAfter : public eng::Component {
  ENG_COMPONENT(SceneAfter)
 public:
  int scene = 0;
  float seconds = 1;
  void update() override;

 private:
  float elapsed_ = 0;
  bool asked_ = false;
};

// Quits the game once `seconds` of game time have passed.
class QuitAfter : public eng::Component {
  ENG_COMPONENT(QuitAfter)
 public:
  float seconds = 1;
  void update() override;

 private:
  float elapsed_ = 0;
};

// On start: writes the preference "STARTED" and the log line "fixture started".
class Starter : public eng::Component {
  ENG_COMPONENT(Starter)
 public:
  void start() override;
};

void registerFixtures(eng::ComponentRegistry& r);

// A scene with a tappable "button" at (2, 1), a faded "ghost" sprite, a "hidden" object (inactive)
// with a child, and a "keeper" that starts things up. Extra components can be added to "keeper".
nlohmann::json fixtureScene(const nlohmann::json& keeperComponents = nlohmann::json::array());

}  // namespace apptest
