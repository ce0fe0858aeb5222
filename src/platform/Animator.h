#pragma once
// A minimal animator: keyframed tracks on the object or its named descendants, played while enabled.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

struct AnimKey {
  float time = 0;
  Vec4 value{0.f};
};

struct AnimTrack {
  std::string target;    // descendant name; "" is the animator's own object
  std::string property;  // "position" (local), "scale", "rotation" (local Euler z), "alpha"
  std::vector<AnimKey> keys;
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
  bool finished() const;

 private:
  float time_ = 0;
};

}  // namespace eng
