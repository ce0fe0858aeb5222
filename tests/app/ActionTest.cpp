/*
 * Checks app::parseAction, which turns one JSON line of an input script into an app::Action, or
 * gives back nothing and fills in an error text. One table holds lines that must be read and the
 * fields they give; the other holds lines that must be refused and a part of the reason. No engine
 * runs, so only the reading is tested, not what an action does.
 */
#include <gtest/gtest.h>

#include "app/Action.h"

namespace {

using app::Action;
using app::ActionKind;

TEST(ActionParse, ReadsEveryAction) {
  // The whole expected result is spelled out, unused fields included: a target given by name
  // leaves the point at 0, 0, a target given by point leaves the name empty, and the other numbers
  // stay 0.
  struct Case {
    const char* line;
    ActionKind kind;
    std::string name;
    eng::Vec2 point;
    double seconds;
    float radius;
    int scene;
  };
  // Durations and time-outs share the field `seconds`: a hold of 0.75 gives 0.75, and until_scene
  // 1 with a timeout of 3 gives seconds 3 and scene 1. Where the line names no time, the Action
  // constant of that kind is expected.
  const Case cases[] = {
      {R"({"tap": "button"})", ActionKind::Tap, "button", {0, 0}, 0, 0, 0},
      {R"({"tap": [1.5, -2]})", ActionKind::Tap, "", {1.5f, -2}, 0, 0, 0},
      {R"({"press": "item1"})", ActionKind::Press, "item1", {0, 0}, 0, 0, 0},
      {R"({"move": [3, 1]})", ActionKind::Move, "", {3, 1}, Action::kMoveSeconds, 0, 0},
      {R"({"move": "screw", "seconds": 1.25})", ActionKind::Move, "screw", {0, 0}, 1.25, 0, 0},
      {R"({"rub": "dirt"})", ActionKind::Rub, "dirt", {0, 0}, Action::kRubSeconds, Action::kRubRadius, 0},
      {R"({"rub": [0, 1], "radius": 0.5, "seconds": 2})", ActionKind::Rub, "", {0, 1}, 2, 0.5f, 0},
      {R"({"hold": 0.75})", ActionKind::Hold, "", {0, 0}, 0.75, 0, 0},
      {R"({"release": true})", ActionKind::Release, "", {0, 0}, 0, 0, 0},
      {R"({"back": true})", ActionKind::Back, "", {0, 0}, 0, 0, 0},
      {R"({"wait": 0})", ActionKind::Wait, "", {0, 0}, 0, 0, 0},
      {R"({"until_scene": 9})", ActionKind::UntilScene, "", {0, 0}, Action::kUntilSceneTimeout, 0, 9},
      {R"({"until_scene": 1, "timeout": 3})", ActionKind::UntilScene, "", {0, 0}, 3, 0, 1},
      {R"({"close_ad": true})", ActionKind::CloseAd, "", {0, 0}, Action::kCloseAdTimeout, 0, 0},
      {R"({"close_ad": true, "timeout": 2.5})", ActionKind::CloseAd, "", {0, 0}, 2.5, 0, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto a = app::parseAction(std::string_view(c.line), error);
    ASSERT_TRUE(a) << c.line << ": " << error;
    EXPECT_EQ(a->kind, c.kind) << c.line;
    EXPECT_EQ(a->target.name, c.name) << c.line;
    EXPECT_EQ(a->target.point, c.point) << c.line;
    EXPECT_DOUBLE_EQ(a->seconds, c.seconds) << c.line;
    EXPECT_FLOAT_EQ(a->radius, c.radius) << c.line;
    EXPECT_EQ(a->scene, c.scene) << c.line;
  }
}

TEST(ActionParse, RejectsLinesThatCannotRunSayingWhy) {
  // The second text is only a fragment of the error, so the wording around it may change. Options
  // belong to certain actions: "seconds" is read on a move but is an unknown key on a tap.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"tap": "button")", "bad JSON"},
      {R"(tap button)", "bad JSON"},
      {R"([1, 2])", "JSON object"},
      {R"({})", "empty action"},
      {R"({"swipe": "x"})", "unknown action \"swipe\""},
      {R"({"tap": "a", "press": "b"})", "one action per line"},
      {R"({"tap": "a", "seconds": 1})", "unknown key \"seconds\""},
      {R"({"tap": ""})", "object name or a world point"},
      {R"({"tap": [1]})", "object name or a world point"},
      {R"({"tap": [1, "2"]})", "object name or a world point"},
      {R"({"tap": 3})", "object name or a world point"},
      {R"({"move": [0, 0], "seconds": -1})", "\"seconds\""},
      {R"({"rub": [0, 0], "radius": "big"})", "\"radius\""},
      {R"({"hold": "long"})", "\"hold\""},
      {R"({"wait": -0.5})", "\"wait\""},
      {R"({"release": false})", "expects true"},
      {R"({"back": 1})", "expects true"},
      {R"({"until_scene": "menu"})", "scene index"},
      {R"({"until_scene": -1})", "scene index"},
      {R"({"until_scene": 1.5})", "scene index"},
      {R"({"until_scene": 1, "timeout": "soon"})", "\"timeout\""},
  };
  for (const auto& [line, why] : cases) {
    std::string error;
    EXPECT_FALSE(app::parseAction(std::string_view(line), error)) << line;
    EXPECT_NE(error.find(why), std::string::npos) << line << ": " << error;
  }
}

}  // namespace
