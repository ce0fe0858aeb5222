#pragma once
// The in-scene loading overlay that the selection, chip, broken-screen and final scenes open with.
// The scene object "bar" (a sliced sprite) grows by one world unit per second of game time from the
// width the scene gives it; once it is wider than 3.77 the overlay's root is hidden and an
// interstitial is requested. A controller keeps the two fields the scene sets and calls step() from
// its per-frame hook:
//
//   GameObject* LoadingScene;  // root of the overlay (bar and backdrop)
//   bool barProgress;          // the scene sets it true for the overlay to run; cleared when it ends
//   void update() override { screens::LoadingOverlay::step(engine(), barProgress, LoadingScene); }
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace screens {

struct LoadingOverlay {
  static constexpr float kEndWidth = 3.77f;
  static constexpr float kHeight = 0.26f;

  // One frame of the overlay. Returns true on the frame it ends (and only then).
  static bool step(eng::Engine& e, bool& barProgress, eng::GameObject* loadingScene);
};

}  // namespace screens
