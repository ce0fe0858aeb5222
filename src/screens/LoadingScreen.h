#pragma once
// The loading screen, scene 11: a short interlude whose bar fills in 182 steps of 1/60 s (3.03 s at
// any frame rate). Half way it asks the ad manager for an interstitial; when the bar is full it loads
// the scene named by the hand-off.
// Its static hand-off fields outlive every scene: whoever asks for the loading screen stores the
// target index, and the screen loads it when its bar is full. In the browser it also waits, the bar
// full, for the target's files (fetched from the start of the screen), and says when a download
// failed and is being tried again; the back key then leads out (to the selection, or the menu).
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Time.h"

namespace eng {
class GameObject;
class Slider;
}  // namespace eng

class LoadingScreen : public eng::Component {
  ENG_COMPONENT(LoadingScreen)
 public:
  // Index of the scene loaded when the bar is full; keeps its last value otherwise.
  static inline int loadlevelindex = 0;
  // Set when a pass starts: true when the device had any network reachability.
  static inline bool check_which_is_loading = false;
  // Suppresses the ad request and the ad caption for one pass; cleared when the target loads.
  static inline bool stop_ads_at_play = false;

  // The bar grows by this much every 1/60 s of real time (once a frame at 60 frames a second), in
  // single precision: it passes one half on the 91st step and is full (the slider clamps the last
  // step) on the 182nd.
  static constexpr float kStep = 0.0055f;

  eng::Ref<eng::Slider> bar;              // the progress bar, 0 to 1
  eng::Ref<eng::GameObject> loadingtext;  // plain caption
  eng::Ref<eng::GameObject> adsloadingtext;  // caption shown while an ad may come
  bool AdShown = false;                    // the interstitial was requested in this pass
  eng::FrameClock barClock;                // the bar's steps, from the start of the pass

  // The loading hand-off: load the loading screen, which goes on to `index`. The load takes effect
  // at the end of the frame, so the order of the two actions within one callback does not matter.
  static void handOff(eng::Engine& engine, int index);

  // The caption while the bar is full and the scene's files are still coming, and after a failure.
  static constexpr const char* kFetchingKey = "loading.fetching";
  static constexpr const char* kFetchFailedKey = "loading.fetchFailed";

  void start() override;
  void update() override;

 private:
  void showFiles(eng::Engine::FilesState files);
  bool fetchFailed_ = false;  // the last answer was a failure (logged once per failure)
};
