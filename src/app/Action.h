#pragma once
// One thing a finger does: the actions of input scripts and of the test player.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"

namespace app {

// Where an action touches: an object's world position (looked up when the action starts) or a
// world point.
struct Target {
  std::string name;  // empty: use `point`
  eng::Vec2 point{0.f};

  static Target object(std::string n) { return {std::move(n), eng::Vec2(0.f)}; }
  static Target at(eng::Vec2 p) { return {"", p}; }
};

enum class ActionKind { Tap, Press, Move, Rub, Hold, Release, Back, Wait, UntilScene, CloseAd };

struct Action {
  ActionKind kind = ActionKind::Wait;
  Target target;       // tap, press, move, rub
  double seconds = 0;  // move, rub, hold, wait; the time-out of until_scene and close_ad
  float radius = 0;    // rub, world units
  int scene = 0;       // until_scene

  static constexpr double kMoveSeconds = 0.3;
  static constexpr double kRubSeconds = 1;
  static constexpr float kRubRadius = 0.25f;
  static constexpr double kUntilSceneTimeout = 10;
  static constexpr double kCloseAdTimeout = 5;
  // The close button of the simulated ads' full-screen card (platform/ads/SimulatedAds.h).
  static constexpr const char* kAdClose = "TestAd Card Close";
  // Scripts are written for 60 frames a second: what lasts "one frame" there (a tap's touch, the
  // finger's rest before it lifts) lasts at least this long at any frame rate.
  static constexpr double kFrameSeconds = 1.0 / 60;
  // One lap of a rub; a quick scrubbing circle.
  static constexpr double kRubLapSeconds = 0.5;
  // The longest time a script may give an action (wait, hold, seconds, timeout): ten minutes.
  static constexpr double kMaxSeconds = 600;

  static Action tap(Target t) { return make(ActionKind::Tap, std::move(t)); }
  static Action press(Target t) { return make(ActionKind::Press, std::move(t)); }
  static Action move(Target t, double s = kMoveSeconds) { return make(ActionKind::Move, std::move(t), s); }
  static Action rub(Target t, float r = kRubRadius, double s = kRubSeconds) {
    return make(ActionKind::Rub, std::move(t), s, r);
  }
  static Action hold(double s) { return make(ActionKind::Hold, {}, s); }
  static Action release() { return make(ActionKind::Release); }
  static Action back() { return make(ActionKind::Back); }
  static Action wait(double s) { return make(ActionKind::Wait, {}, s); }
  static Action untilScene(int index, double timeout = kUntilSceneTimeout) {
    return make(ActionKind::UntilScene, {}, timeout, 0.f, index);
  }
  // Closes the full-screen ad as a player does once its close button shows; goes on when none comes
  // within `timeout` (an ad network that fills nothing).
  static Action closeAd(double timeout = kCloseAdTimeout) { return make(ActionKind::CloseAd, {}, timeout); }

 private:
  static Action make(ActionKind k, Target t = {}, double s = 0, float r = 0, int scene = 0) {
    Action a;
    a.kind = k;
    a.target = std::move(t);
    a.seconds = s;
    a.radius = r;
    a.scene = scene;
    return a;
  }
};

// Reads one action written as a JSON object, e.g. {"tap": "button"} or {"move": [1, 2], "seconds": 0.5}.
// On a bad action returns nothing and says why in `error`.
std::optional<Action> parseAction(const nlohmann::json& j, std::string& error);
std::optional<Action> parseAction(std::string_view line, std::string& error);

// The script line that parseAction reads back as the same action (world points to the last bit).
std::string formatAction(const Action& a);

}  // namespace app
