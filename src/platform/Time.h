#pragma once
// Clocks of one engine. Game time is scaled by timeScale; real time is not.
#include <algorithm>
#include <cstdint>

namespace eng {

struct Time {
  float deltaTime = 0;           // scaled frame time, seconds (frame time capped at 1/3 s)
  float unscaledDeltaTime = 0;   // real frame time, seconds
  double time = 0;               // game time since start
  double realtimeSinceStartup = 0;
  double unscaledTime = 0;       // time since start at the game's pace but not paused by timeScale
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  std::int64_t frameCount = 0;
  double fixedTime = 0;          // game time of the last fixed step

  static constexpr float kMaxFrame = 1.f / 3.f;
};

// The game's step-by-step figures ("0.009 of alpha on a moving frame", "0.0055 a frame") were tuned at
// 60 frames a second. A FrameClock turns elapsed time into steps of that 1/60 s frame, so that what
// was done once a frame is done 60 times a second at any frame rate: exactly once a frame at 60, on
// two frames in five at 144, twice a frame at 30.
class FrameClock {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  // The steps that fall due in `seconds` more.
  int advance(float seconds) {
    before_ = owed_;
    last_ = seconds;
    owed_ += seconds;
    int steps = 0;
    // The slack keeps float frame times that add up to 1/60 s from being a hair short of a step.
    while (owed_ + 1e-7 >= kFrame) {
      owed_ -= kFrame;
      ++steps;
    }
    return steps;
  }
  // Where step `i` (from 0) of the last advance fell within it: 0 at its start, 1 at its end.
  float stepAt(int i) const {
    if (last_ <= 0) return 1.f;
    return std::clamp(static_cast<float>((kFrame * (i + 1.0) - before_) / last_), 0.f, 1.f);
  }
  // Starts counting afresh: the next step falls due a whole 1/60 s from now.
  void reset() { owed_ = before_ = last_ = 0; }

 private:
  double owed_ = 0;    // time since the last step
  double before_ = 0;  // owed_ before the last advance
  double last_ = 0;    // the seconds of the last advance
};

}  // namespace eng
