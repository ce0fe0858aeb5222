#pragma once
// The keeper of the background music (object "BgSound" of the main menu). The first one survives every
// later scene load; the copy that the main menu brings when it is loaded again removes itself at the
// end of that frame, so the music is never restarted.
#include "platform/Component.h"

class BgSoundController : public eng::Component {
  ENG_COMPONENT(BgSoundController)
 public:
  static inline BgSoundController* instance = nullptr;

  void awake() override;
  void onDestroy() override;
};
