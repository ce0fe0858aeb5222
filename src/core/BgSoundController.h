#pragma once
// The keeper of the background music (object "BgSound" of the main menu). The first one survives every
// later scene load; the copy that the main menu brings when it is loaded again removes itself at the
// end of that frame, so the music is never restarted. It starts the music (`music`, a clip path) after
// the menu's first frame, once the menu's files are all in: decoding it never delays the first
// picture, and the browser sends it after that picture.
#include <string>

#include "platform/Component.h"

class BgSoundController : public eng::Component {
  ENG_COMPONENT(BgSoundController)
 public:
  static inline BgSoundController* instance = nullptr;

  std::string music;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  int updates_ = 0;
  bool started_ = false;
};
