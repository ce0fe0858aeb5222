#pragma once
// A hand for a stuck player. In a repair scene where nothing has been done for 6 seconds while a step
// waits for the player, the hand `hintHand` shows the gesture that step needs: a tap on the offered
// tool button, or a drag from the tool that can be carried towards its target (the tool's own
// DragBase::hintTarget, else a short carry towards the middle of the view). Any touch hides it, and
// the 6 seconds start again. It never shows while an ad takes the input, the game stands still under
// the "Leave this repair?" box, a loading overlay is up, or something covers what it would point at.
// It goes by game time, so it plays the same at any frame rate.
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

class HintHand : public eng::Component {
  ENG_COMPONENT(HintHand)
 public:
  static constexpr const char* kObject = "hint";      // carries the component
  static constexpr const char* kHand = "hintHand";    // the hand, active while it shows
  static constexpr float kIdleSeconds = 6.f;

  // From now on every repair scene entered gets the hand.
  static void install(eng::Engine& e);
  static HintHand& addTo(eng::Engine& e);

  bool showing() const;
  void update() override;

 private:
  struct Gesture {
    bool drag = false;
    eng::Vec3 from{0.f}, to{0.f};
    eng::Ref<eng::GameObject> subject;  // the button or the tool
  };
  bool blocked() const;
  std::optional<Gesture> find();
  bool stillOffered(const Gesture& g) const;
  void show(float t);
  void hide();

  eng::Ref<eng::GameObject> hand_;
  std::optional<Gesture> gesture_;
  float idle_ = 0, shown_ = 0;
  std::vector<eng::GameObject*> objects_;  // reused by find
};
