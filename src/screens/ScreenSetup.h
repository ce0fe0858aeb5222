#pragma once
// What every screen and repair scene does to the device when it starts and each frame, and how they
// reach the ad manager.
namespace eng {
class Engine;
}
class MobAdsNetwork;

namespace screens {

// The game is laid out for a 1.5 view; every screen sets it when it starts.
void setGameAspect(eng::Engine& e);
// Every screen asks for landscape-left on every frame.
void keepLandscape(eng::Engine& e);

// The ad manager, or null when there is none yet: it lives in the main menu, so a screen entered
// without passing through the menu first (a test, `--scene N`) has none and shows no ads.
MobAdsNetwork* adManager();

}  // namespace screens
