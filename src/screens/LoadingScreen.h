#pragma once
// The loading screen, scene 11. Its static hand-off fields outlive every scene: whoever asks for the
// loading screen stores the target index, and the screen loads it when its bar is full.
#include "platform/Component.h"

namespace eng {
class Engine;
}

class LoadingScreen : public eng::Component {
  ENG_COMPONENT(LoadingScreen)
 public:
  // Index of the scene loaded when the bar is full; keeps its last value otherwise.
  static inline int loadlevelindex = 0;
  // Set when a pass starts: true when the device had any network reachability.
  static inline bool check_which_is_loading = false;
  // Suppresses the ad request and the ad caption for one pass; cleared when the target loads.
  static inline bool stop_ads_at_play = false;

  // The loading hand-off: load the loading screen, which goes on to `index`. The load takes effect
  // at the end of the frame, so the order of the two actions within one callback does not matter.
  static void handOff(eng::Engine& engine, int index);
};
