#pragma once
// A tappable control. It watches the pointer, pulses its scale while held, plays optional sounds and
// sprite frames, and sends its press and release messages (method names) to a target object, with its
// number as the argument when it has one. A tap that slides off the control and is released there
// sends no release message; sliding back on makes it count again.
#include <string>

#include "kit/Callbacks.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Time.h"

namespace eng {
class SpriteRenderer;
class BoxCollider;
}  // namespace eng

class ToolButton : public eng::Component {
  ENG_COMPONENT(ToolButton)
 public:
  int ObjectNumber = 0;  // passed with the messages when not 0
  std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;  // frame names
  int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;  // -1: unchanged
  eng::AudioClip buttonDownSound, buttonUpSound, buttonPressedSound;
  eng::Ref<eng::GameObject> targetObject;
  std::string TouchDown;  // sent on press; "" sends nothing
  std::string TouchUp;    // sent on a completed tap; controllers rewrite it at run time
  // ButtonAutoFireEvent repeats 60 times a second while the control is held (once a frame at 60).
  kit::Callbacks<ToolButton&> ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;
  eng::Ref<eng::SpriteRenderer> sprite;  // found when the component starts
  bool buttonDown = false;  // a press is being handled; blocks new presses
  float targetScale = 1.1f; // scale factor while held; 1 disables the pulse
  float scaleTime = 0.05f;
  float pressedWaitTime = 0.3f;

  void onEnable() override;
  void start() override;
  void update() override;

  // The pointer of the running press is over the control.
  bool held() const { return held_; }

 private:
  // Scales from default * from to default * to over scaleTime of real time; step() applies the
  // current frame's value and tells whether another frame is needed.
  struct ScaleAnim {
    ToolButton* button;
    double began;
    float from, to;
    bool step();
  };
  ScaleAnim scaleAnim(float from, float to);

  eng::Sequence handlePress(int fingerId);
  // Whether a press at this screen point lands on the control, nothing else being in front of it.
  bool pressLands(eng::Vec2 screen) const;
  // Whether the ray through this screen point meets the control's collider.
  bool overControl(eng::Vec2 screen) const;
  // The screen position of the pressing pointer, or false once it is released (finger -1 = mouse).
  bool pointerOf(int fingerId, eng::Vec2& screen) const;
  eng::Vec2 worldPoint(eng::Vec2 screen) const;
  void send(const std::string& message);
  void play(const eng::AudioClip& clip);
  void showFrame(int id);

  bool held_ = false;
  eng::Vec3 defaultScale_{1.f};
  eng::FrameClock autoFire_;
};
