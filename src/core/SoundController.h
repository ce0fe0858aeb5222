#pragma once
// Plays and stops the audio source of a scene object by name; offered to scene-bound buttons. Created
// on first access on its own object, which survives scene loads.
#include <string_view>

#include "platform/Component.h"

namespace eng {
class Engine;
}

class SoundController : public eng::Component {
  ENG_COMPONENT(SoundController)
 public:
  static SoundController& Inst(eng::Engine& engine);

  // Plays the audio source of the object named `SName` unless it is already playing.
  void SoundPlaying(std::string_view SName);
  // Stops it if it is playing.
  void SoundStop(std::string_view SName);

  void onDestroy() override;

 private:
  static inline SoundController* instance_ = nullptr;
};
