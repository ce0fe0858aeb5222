#pragma once
// The voltmeter check that the battery, screen and chip scenes share: the meter pops up, its two probes
// slide in, the player drags them onto the battery one after the other, taps the needle, the needle
// swings, the reading and a blinking sign show for 2 s, then the probes retreat and the meter closes.
// Each scene plays it with its own values (Values, below).
//
// How a scene uses it
//   - The controller derives from VoltmeterCheck (instead of eng::Component), hands its values to the
//     constructor (`s2_Battery() : VoltmeterCheck(kMeter) {}`), says in afterMeter() what its story does
//     once the meter has closed, and in its ENG_REFLECT starts with r.base<VoltmeterCheck>() (the
//     needle's tapNeedle and the timed stopMeter are named there). A step chained into the check names
//     &VoltmeterCheck::openMeter as its completion.
//   - The probes (objects tagged "wires") are dragged with MeterProbe: picked up with the wire hint
//     showing, fixed the moment they enter the wire zone (probeFixed), put back otherwise.
//   - The controller disables the needle's tool button when its scene starts (shutNeedle()); the check
//     enables it once both probes are fixed.
//   - Scene objects: "popup" (scale 0 until the check opens it), "wire1" / "wire2" (a sprite and a
//     sprite on child 0, the cable), "needle" (tool button releasing into tapNeedle), the two hints, the
//     blinking sprite, "15" when the reading is steady, "text" when it comes first, and the cues'
//     particles: all parts of the check, so a scene that lacks one is refused at load.
#include <optional>

#include "kit/HintedDrag.h"
#include "kit/Tool.h"
#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Part.h"
#include "platform/Particles.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

class MeterProbe;

class VoltmeterCheck : public eng::Component {
  ENG_COMPONENT(VoltmeterCheck)
 public:
  // A world rectangle; a point exactly on a bound is outside.
  struct Zone {
    float xmin, xmax, ymin, ymax;
    bool holds(eng::Vec3 p) const;
  };

  // A cue made of the scene's sounds and particles.
  struct Cue {
    enum class Feedback { None, Full, Brief };  // task feedback forms (core/TaskFeedback.h)
    bool click = false;                          // a random pick-up click
    bool otherSound = false;                     // the sound manager's otherSound
    bool cheerUp = false;                        // a random cheer-up clip
    Feedback feedback = Feedback::None;
    const char* particles = nullptr;             // a particle system played by name
  };

  enum class Whistle { None, BeforeShrink, AfterShrink };

  struct Values {
    eng::Ease openEase;                   // the popup's growth
    eng::Vec3 w1, w2;                     // where the probes wait for the finger
    bool textFirst;                       // "text" slides in before the probes can be dragged
    const char* wireHint;
    Zone wireZone;                        // where a probe is fixed (its world position)
    Cue wireCue;
    eng::Vec3 p1, p2;                     // the first and the second probe fixed, whichever it is
    const char* needleHint;
    float needleTime;                     // seconds of the needle's swing
    bool steadyReading;                   // "15" lights up before the blinking starts
    const char* blinkSprite;
    Cue closeCue;
    Whistle closeWhistle;
    // How large the meter opens and where "text" comes to: a scene whose device fills the view opens
    // it smaller beside the device, so that neither covers what the player just repaired.
    float openScale = 1.f;
    eng::Vec3 textAt = kTextAside;
    // The first and the second probe fixed lean this far (degrees about z) where the pads lie too
    // close together for two upright probes: tips together, handles apart.
    float tilt1 = 0.f, tilt2 = 0.f;
  };

  // Fixed for every scene.
  // "text" beside the open meter, on the wall above the device: clear of the probes, their cables and the
  // desk's pen mug.
  static constexpr eng::Vec3 kTextAside{-0.2f, 2.1f, 1.f};
  static constexpr eng::Vec3 kWire1Gone{0.55f, -5.4f, 1.f};
  static constexpr eng::Vec3 kWire2Gone{0.f, -5.4f, 1.f};
  static constexpr float kNeedleAngle = -28.f;  // world z of the needle once it has swung
  static constexpr float kReadingSeconds = 2.f; // from the needle's arrival to stopMeter
  static constexpr float kBlinkDark = 0.3f, kBlinkLit = 0.2f;

  int wireCount = 0;  // probes fixed (0 to 2)

  const Values& meterValues() const { return v_; }
  // The controller's story once the popup has closed.
  virtual void afterMeter() = 0;

  // Whistle, the popup grows.
  void openMeter();
  // The probes slide in.
  void showWires();
  // "text" slides in, in scenes whose text comes first.
  void meterText();
  // The probes become draggable.
  void dragWires();
  // A probe reached the zone (its drag and box collider are gone): it stays where it is fixed.
  void probeFixed(eng::GameObject& probe);
  // The first probe fixed and the second take their places; then the needle can be tapped.
  void fixWires(eng::GameObject& wire);
  // The needle's release: it swings.
  void tapNeedle();
  // The reading shows and blinks.
  void showLowVolateg();
  // The blinking sprite is lit kBlinkLit s out of every kBlinkDark + kBlinkLit s, until stopMeter.
  eng::Sequence blinkEffect();
  // The probes retreat (a timed call, kReadingSeconds after the needle's arrival).
  void stopMeter();
  // The popup closes; then the controller's afterMeter().
  void popUPOut();

  static bool isProbe(const eng::GameObject& o);

 protected:
  explicit VoltmeterCheck(const Values& v);
  // The needle takes no taps until both probes are fixed.
  void shutNeedle();
  eng::GameObject* text() const { return text_ ? text_->get() : nullptr; }
  eng::SpriteRenderer* reading() const { return reading_ ? reading_->get() : nullptr; }

 private:
  friend class MeterProbe;
  using Burst = std::optional<eng::Part<eng::ParticleSystem>>;
  void playCue(const Cue& cue, const Burst& burst);

  const Values& v_;
  kit::Steps steps_{*this};
  eng::Part<eng::GameObject> popup{this, "popup"};
  eng::Parts<eng::GameObject, kit::Tool<MeterProbe>> wires{this, "wire", 1, 2};
  eng::Part<eng::GameObject> needle{this, "needle"};
  eng::Part<eng::SpriteRenderer> wireHint{this, v_.wireHint};
  eng::Part<eng::SpriteRenderer> needleHint{this, v_.needleHint};
  eng::Part<eng::SpriteRenderer> blink{this, v_.blinkSprite};
  // Only with the values that use them.
  std::optional<eng::Part<eng::SpriteRenderer>> reading_;  // "15", lit before the blink
  std::optional<eng::Part<eng::GameObject>> text_;
  Burst wireBurst_, closeBurst_;
};

// The drag of the meter's two probes; every press clicks. The meter that offers it names itself.
class MeterProbe : public kit::HintedDrag {
  ENG_COMPONENT(MeterProbe)
 public:
  eng::Ref<VoltmeterCheck> meter;

 protected:
  eng::GameObject* hint() const override { return meter ? meter->wireHint.object() : nullptr; }
  void onDragFrame() override;
};
