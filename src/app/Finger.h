#pragma once
// A finger on the screen that plays actions one at a time, frame by frame, as a person would: a tap is
// down for one frame and up the next, a move steps along a straight line once per frame. Scripts are
// written for 60 frames a second, so at a higher rate a tap stays down, and a finger about to lift
// rests, for the frames that make up 1/60 s. Between
// actions it stays where it is, held or not. Input scripts and the test player both drive it.
#include <string>

#include "app/Action.h"
#include "platform/Math.h"

namespace eng {
class Engine;
class Input;
}  // namespace eng

namespace app {

class Finger {
 public:
  enum class Status { Running, Done, Failed };

  // Starts an action: a named target is looked up now. Done when the action needs no frame (a wait of
  // 0, the scene already reached); Failed, with `error`, when the object is not there.
  Status start(const Action& a, eng::Engine& e, std::string& error);
  // Before a frame of `frameSeconds`: puts the pointer and back key for it into e.input().
  void beforeFrame(eng::Engine& e, float frameSeconds);
  // After that frame: whether the action is over; Failed, with `error`, on a time-out.
  Status afterFrame(eng::Engine& e, std::string& error);

  bool busy() const { return busy_; }
  eng::Vec2 screenPosition() const { return position_; }
  bool pressed() const { return pressed_; }

 private:
  eng::Vec2 toScreen(eng::Engine& e, eng::Vec2 world) const;
  bool timeUp(double limit) const;

  Action action_;
  bool busy_ = false;
  eng::Vec2 from_{0.f}, to_{0.f};  // screen pixels: the start and end of a move, the point of a tap
  eng::Vec2 centre_{0.f};          // world: the point a rub circles
  double elapsed_ = 0;             // game seconds into the action, the coming frame included
  double frame_ = 0;               // game seconds of the coming frame
  int frames_ = 0;                 // frames of the action already run

  eng::Vec2 position_{0.f};
  bool pressed_ = false;
  bool back_ = false;
  bool adSeen_ = false;  // close_ad: a card came
};

}  // namespace app
