#pragma once
// A minimal animator: keyframed tracks on the object or its named descendants, played while enabled.
// Enabling it starts the clip from its beginning; values between keys are interpolated linearly, and
// before the first / after the last key the nearest key holds. In scene files:
//   "animator": { "loop": true, "tracks": [
//     { "target": "card1", "property": "position", "keys": [[0, -6, 0], [0.5, -2.8, -0.3, 1]] } ] }
// Keys are [time, values...]: position and scale take x, y and an optional z (left as it is when
// absent), rotation one angle about z in degrees, alpha one value.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

struct AnimKey {
  float time = 0;
  Vec4 value{0.f};  // x, y, z (position, scale); x alone (rotation angle, alpha)
};

struct AnimTrack {
  std::string target;    // descendant name; "" is the animator's own object
  std::string property;  // "position" (local), "scale" (local), "rotation" (local Euler z), "alpha"
  std::vector<AnimKey> keys;
  bool keepZ = false;    // position / scale keys written without z leave z untouched
};

class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  std::vector<AnimTrack> tracks;
  bool loop = false;
  float speed = 1;

  void onEnable() override;
  void update() override;
  void play();  // from the start
  float playTime() const { return time_; }
  // Seconds up to the last key of the longest track.
  float length() const;
  bool finished() const;

 private:
  void apply();
  float time_ = 0;
};

}  // namespace eng
