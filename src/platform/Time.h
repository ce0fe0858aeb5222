#pragma once
// Clocks of one engine. Game time is scaled by timeScale; real time is not.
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

}  // namespace eng
