#pragma once
// The endless cues of arrows and buttons: each is one hash tween of the object's position or scale
// that goes there and back forever, from where the object stands when the cue starts. The cues are one
// table of numbers (kCues); each row is registered as a component type of its own name, so scene files
// attach a cue by that name and a new cue is a new row.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class ComponentRegistry;
}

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

struct CuePreset {
  const char* name;  // the component type scene files name
  PingPong cue;
};

inline constexpr CuePreset kCues[] = {
    // The nudge of a "next" arrow: 0.2 to the right and back, every half second.
    {"LeftArrowEffect", {PingPong::Of::Position, {0.2f, 0.f}, 0.5f, 0.f, "easeOutSine"}},
    // Bobs 0.2 down and back, every half second.
    {"DownArrowEffect", {PingPong::Of::Position, {0.f, -0.2f}, 0.5f, 0.f, "easeOutSine"}},
    // Narrows to 98 % of its width and back, at a tenth of its width a second.
    {"ArrowEffect", {PingPong::Of::Scale, {0.98f, 0.f}, 0.f, 0.1f, "linear"}},
    // Swells to 110 % with a spring and back, every half second.
    {"ScaleBtnEffect", {PingPong::Of::Scale, {1.1f, 1.1f}, 0.5f, 0.f, "easeOutElastic"}},
    // Pulses between full and 90 % size, 0.3 s each way.
    {"Arrw", {PingPong::Of::Scale, {0.9f, 0.9f}, 0.3f, 0.f, "easeOutSine"}},
};

// Starts the cue on the component's object.
void startPingPong(eng::Component& c, const PingPong& cue);

// One cue of the table on an object; its type is the row's (getComponent("LeftArrowEffect") finds it).
class PingPongEffect : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return *type_; }
  void start() override { startPingPong(*this, cue_); }
  const PingPong& cue() const { return cue_; }

 private:
  friend void registerCues(eng::ComponentRegistry& r);
  PingPongEffect(const eng::TypeInfo& type, const PingPong& cue) : type_(&type), cue_(cue) {}

  const eng::TypeInfo* type_;
  PingPong cue_;
};

// Registers every row of kCues as a component type named after it.
void registerCues(eng::ComponentRegistry& r);

}  // namespace kit
