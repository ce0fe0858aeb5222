#pragma once
// What every screen and repair scene does to the device when it starts and each frame, and how they
// reach the ad manager.
#include "platform/Component.h"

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

enum class Banner { Shown, None };

// What every repair scene's controller does as its scene opens: the 1.5 view, landscape asked for on
// every frame from then on (by a HoldLandscape beside the controller), and the ad banner at the top
// unless the scene has none.
void openRepair(eng::Component& controller, Banner banner = Banner::Shown);

// A level's end has been reached (its arrow or end buttons come): the key of the level it opens, if
// any, is written now (once), so the level stays finished however the player leaves it (next, back ->
// Yes, closing the game), and the "Leave this repair?" box says so.
void finishLevel(eng::Engine& e, const char* unlockKey = nullptr);

}  // namespace screens

// Asks for landscape-left on every frame, for the scene it is part of.
class HoldLandscape : public eng::Component {
  ENG_COMPONENT(HoldLandscape)
 public:
  void update() override;
};
