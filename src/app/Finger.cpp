#include "app/Finger.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Quote.h"

namespace app {

namespace {
// Durations are summed from float frame times; this keeps 18 frames of 1/60 s at exactly 0.3 s.
constexpr double kSlack = 1e-4;
// How long a card that came may take to show its close button (the simulated one: 1 s).
constexpr double kCloseButtonWait = 10;

std::string secondsText(double s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}
}  // namespace

eng::Vec2 Finger::toScreen(eng::Engine& e, eng::Vec2 world) const {
  return e.camera().worldToScreen(eng::Vec3(world, 0.f), e.screen());
}

// With a limit of 0.3, a sum of 0.29995 already counts as reached.
bool Finger::timeUp(double limit) const { return elapsed_ + kSlack >= limit; }

Finger::Status Finger::start(const Action& a, eng::Engine& e, std::string& error) {
  action_ = a;
  busy_ = false;
  elapsed_ = 0;
  frames_ = 0;
  back_ = false;

  eng::Vec2 world = a.target.point;
  const bool targeted = a.kind == ActionKind::Tap || a.kind == ActionKind::Press || a.kind == ActionKind::Move ||
                        a.kind == ActionKind::Rub;
  if (targeted && !a.target.name.empty()) {
    eng::GameObject* o = e.find(a.target.name);
    if (!o) {
      error = "no active object named " + eng::inQuotes(a.target.name);
      return Status::Failed;
    }
    world = eng::Vec2(o->transform.position());
  }
  from_ = position_;
  to_ = toScreen(e, world);
  centre_ = world;

  switch (a.kind) {
    case ActionKind::Hold:
    case ActionKind::Wait:
      if (a.seconds <= 0) return Status::Done;
      break;
    case ActionKind::UntilScene:
      if (e.sceneIndex() == a.scene) return Status::Done;
      break;
    case ActionKind::CloseAd:
      pressed_ = false;
      adSeen_ = false;
      break;
    default:
      break;
  }
  busy_ = true;
  return Status::Running;
}

void Finger::beforeFrame(eng::Engine& e, float frameSeconds) {
  if (busy_) {
    // The player's own seconds: a game paused under a dialog does not hold the finger still.
    frame_ = std::clamp(frameSeconds, 0.f, eng::Time::kMaxFrame);
    elapsed_ += frame_;
    switch (action_.kind) {
      case ActionKind::Tap:
        // Down in the frames that start within its first 1/60 s, then up for one frame.
        position_ = to_;
        pressed_ = frames_ == 0 || !timeUp(Action::kFrameSeconds + frame_);
        break;
      case ActionKind::Press:
        position_ = to_;
        pressed_ = true;
        break;
      case ActionKind::Move: {
        const double f = timeUp(action_.seconds) ? 1.0 : elapsed_ / action_.seconds;
        position_ = from_ + (to_ - from_) * static_cast<float>(f);
        pressed_ = true;
        break;
      }
      case ActionKind::Rub: {
        const double angle = 2 * std::numbers::pi * elapsed_ / Action::kRubLapSeconds;
        const eng::Vec2 offset{std::cos(angle), std::sin(angle)};
        position_ = toScreen(e, centre_ + offset * action_.radius);
        pressed_ = true;
        break;
      }
      case ActionKind::Hold:
        pressed_ = true;
        break;
      case ActionKind::Release:
        // The finger rests where it is for 1/60 s, counted from the frame that brought it there,
        // before it lifts: what a frame's rest is at 60 frames a second.
        pressed_ = pressed_ && !timeUp(Action::kFrameSeconds);
        break;
      case ActionKind::Back:
        back_ = true;
        break;
      case ActionKind::CloseAd:
        // Down on the close button for a frame once it shows, then up: a tap on it.
        if (pressed_) {
          pressed_ = false;
        } else if (eng::GameObject* close = e.find(Action::kAdClose)) {
          position_ = toScreen(e, eng::Vec2(close->transform.position()));
          pressed_ = true;
        }
        break;
      case ActionKind::Wait:
      case ActionKind::UntilScene:
        break;
    }
  }
  e.input().setPointer(position_, pressed_);
  e.input().setBack(back_);
}

Finger::Status Finger::afterFrame(eng::Engine& e, std::string& error) {
  if (!busy_) return Status::Done;
  ++frames_;
  bool done = false;
  switch (action_.kind) {
    case ActionKind::Tap:
      done = frames_ >= 2 && !pressed_;
      break;
    case ActionKind::Release:
      done = !pressed_;
      break;
    case ActionKind::Press:
      done = true;
      break;
    case ActionKind::Back:
      back_ = false;
      done = true;
      break;
    case ActionKind::Move:
    case ActionKind::Rub:
    case ActionKind::Hold:
    case ActionKind::Wait:
      done = timeUp(action_.seconds);
      break;
    case ActionKind::CloseAd: {
      // A card is up while its objects are; its close button shows a little after it.
      const bool up = e.findIncludingInactive(Action::kAdClose) != nullptr;
      adSeen_ = adSeen_ || up;
      if (adSeen_ && !up && !pressed_) {
        done = true;
      } else if (!adSeen_ && timeUp(action_.seconds)) {
        done = true;  // no ad came: nothing to close
      } else if (adSeen_ && timeUp(action_.seconds + kCloseButtonWait)) {
        busy_ = false;
        error = "the ad's close button did not show";
        return Status::Failed;
      }
      break;
    }
    case ActionKind::UntilScene:
      if (e.sceneIndex() == action_.scene) {
        done = true;
      } else if (timeUp(action_.seconds)) {
        busy_ = false;
        error = "scene " + std::to_string(action_.scene) + " not reached within " + secondsText(action_.seconds) +
                " (scene " + std::to_string(e.sceneIndex()) + " is running)";
        return Status::Failed;
      }
      break;
  }
  if (!done) return Status::Running;
  busy_ = false;
  return Status::Done;
}

}  // namespace app
