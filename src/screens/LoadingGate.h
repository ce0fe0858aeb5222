#pragma once
// A loading moment is a break: while a scene's in-scene loading overlay runs, and until the
// interstitial its end asks for has closed or failed to show, the scene takes no touch, so an ad
// never opens over a tool in the player's hand. A shade in front of the scene takes every press (the
// "Leave this repair?" box stands in front of it and stays usable) and dims the scene; once the
// overlay's own "Loading..." is gone but the ad is still on its way, the shade says it.
// Only where an ad can come (the ad manager is up): without one the scene plays at once, as it did.
//
// Every repair scene entered with its overlay root ("LoadingScene") active gets one from code
// (install): the chip and broken-screen scenes, where a tool may be in the hand.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class BoxCollider;
class Engine;
class GameObject;
class SpriteRenderer;
}  // namespace eng

class LoadingGate : public eng::Component {
  ENG_COMPONENT(LoadingGate)
 public:
  static constexpr const char* kObject = "loadingGate";
  static constexpr const char* kOverlay = "LoadingScene";

  // From now on every repair scene entered with its loading overlay up gets the gate.
  static void install(eng::Engine& e);
  // Adds the gate to the running scene, watching `overlay`.
  static LoadingGate& addTo(eng::Engine& e, eng::GameObject& overlay);

  // Whether touches are held back now.
  bool holding() const;

  void update() override;

 private:
  void refresh();

  eng::Ref<eng::GameObject> overlay_;
  eng::Ref<eng::GameObject> shade_;
  eng::Ref<eng::GameObject> caption_;
};
