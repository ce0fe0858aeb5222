#pragma once
// The end of a repair as every scene plays it: the "stars" burst with their sound, and the "next"
// arrow sliding in to its rest, where it starts to nudge. A missing object is reported, as any lookup
// is.
#include <functional>

#include "kit/Steps.h"
#include "platform/Math.h"

namespace eng {
class Engine;
}

namespace kit {

// Where the "next" arrow rests once it is in: the lower right corner of the 3:2 view, on the table's
// front edge, clear of the device and of what the walls carry (a wall socket, a plug's cable, a corner
// screw).
inline constexpr eng::Vec3 kNextRest{3.95f, -2.595f, 1.f};

struct NextArrival {
  float delay = 0.f;           // before the slide starts
  eng::Vec3 rest = kNextRest;  // where the arrow stops
};

void playStars(eng::Engine& e);

// The level is finished: the "next" arrow slides from where it waits to `how.rest` (0.7 s, a spring)
// and, once there, starts its nudge; then `arrived` runs, when given. Its button, off in the scene
// until now (a wide screen may show the arrow where it waits), takes taps from this call on, all the
// way in: whatever the finished level keeps must not wait for `arrived` alone, its tap keeps it too.
void bringNext(Steps& steps, NextArrival how = {}, std::function<void()> arrived = {});

}  // namespace kit
