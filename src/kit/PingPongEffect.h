#pragma once
// The endless cues of arrows and buttons: each is one hash tween of the object's position or scale
// that goes there and back forever, from where the object stands when the effect starts. A cue class
// names its numbers once, in its constructor; scene files attach the cues by their class names.
#include "platform/Component.h"
#include "platform/Math.h"

namespace kit {

struct PingPong {
  enum class Of { Position, Scale };
  Of of;
  // Position: the offset from the object's world position (the target's z is 0, in front of the
  // scene's parts). Scale: the target scale of x and y; 0 leaves that axis as it is.
  eng::Vec2 to;
  float seconds = 0.f;  // one way; or
  float speed = 0.f;    // units a second, when given (it wins over seconds)
  const char* ease = "linear";
};

// Starts the cue on the component's object.
void startPingPong(eng::Component& c, const PingPong& cue);

class PingPongEffect : public eng::Component {
 public:
  void start() override { startPingPong(*this, cue_); }

 protected:
  explicit PingPongEffect(const PingPong& cue) : cue_(cue) {}

 private:
  PingPong cue_;
};

}  // namespace kit

// The nudge of a "next" arrow: 0.2 to the right and back, every half second.
class LeftArrowEffect : public kit::PingPongEffect {
  ENG_COMPONENT(LeftArrowEffect)
 public:
  LeftArrowEffect() : PingPongEffect({kit::PingPong::Of::Position, {0.2f, 0.f}, 0.5f, 0.f, "easeOutSine"}) {}
};

// Bobs 0.2 down and back, every half second.
class DownArrowEffect : public kit::PingPongEffect {
  ENG_COMPONENT(DownArrowEffect)
 public:
  DownArrowEffect() : PingPongEffect({kit::PingPong::Of::Position, {0.f, -0.2f}, 0.5f, 0.f, "easeOutSine"}) {}
};

// Narrows to 98 % of its width and back, at a tenth of its width a second.
class ArrowEffect : public kit::PingPongEffect {
  ENG_COMPONENT(ArrowEffect)
 public:
  ArrowEffect() : PingPongEffect({kit::PingPong::Of::Scale, {0.98f, 0.f}, 0.f, 0.1f, "linear"}) {}
};

// Swells to 110 % with a spring and back, every half second.
class ScaleBtnEffect : public kit::PingPongEffect {
  ENG_COMPONENT(ScaleBtnEffect)
 public:
  ScaleBtnEffect() : PingPongEffect({kit::PingPong::Of::Scale, {1.1f, 1.1f}, 0.5f, 0.f, "easeOutElastic"}) {}
};

// Pulses between full and 90 % size, 0.3 s each way.
class Arrw : public kit::PingPongEffect {
  ENG_COMPONENT(Arrw)
 public:
  Arrw() : PingPongEffect({kit::PingPong::Of::Scale, {0.9f, 0.9f}, 0.3f, 0.f, "easeOutSine"}) {}
};
