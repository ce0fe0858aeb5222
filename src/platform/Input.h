#pragma once
// The one pointer (mouse or first finger) and the back key, as the back end delivers them each frame.
// Screen coordinates are pixels of the game's view, origin at the bottom left, y up.
#include <vector>

#include "platform/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Back-end side: the state of the pointer and back key for the coming frame.
  void setPointer(Vec2 screen, bool pressed);
  void setBack(bool pressed);
  // Hides this frame's pointer and back key from the game (something else took them). The real state
  // is kept, so a finger still down when the cover goes does not read as a fresh press.
  void setBlanked(bool on) { blanked_ = on; }
  bool blanked() const { return blanked_; }
  // A stroke that goes down outside the picture (a bar beyond the widest or tallest picture, a point
  // a script names off screen) touches nothing until it lifts, even if it slides into the picture:
  // buttons waiting off screen must stay out of reach. The engine calls this each frame with the
  // picture's corners in screen pixels (bottom left `from`, top right `to`).
  void keepToView(Vec2 from, Vec2 to);

  Vec2 pointerPosition() const { return pointer_; }
  bool pointerDown() const { return down_ && live(); }  // went down this frame
  bool pointerHeld() const { return held_ && live(); }  // is down (including the frame it went down)
  bool pointerUp() const { return up_ && live(); }      // went up this frame
  bool backDown() const { return backDown_ && !blanked_; }  // back key went down this frame
  // The pointer went down this frame, whether or not something covers the game (what the cover saw).
  bool pointerDownUnderCover() const { return down_ && !offView_; }

  // Touches as a phone reports them: the pointer as finger 0 while it is down or just went up.
  const std::vector<Touch>& touches() const { return live() ? touches_ : kNoTouches; }

  bool multiTouchEnabled = true;
  bool cursorVisible = true;

 private:
  bool live() const { return !blanked_ && !offView_; }

  Vec2 pointer_{0};
  bool down_ = false, held_ = false, up_ = false;
  bool back_ = false, backDown_ = false;
  std::vector<Touch> touches_;
  bool blanked_ = false;
  bool offView_ = false;  // the current stroke began outside the view
  static inline const std::vector<Touch> kNoTouches{};
};

}  // namespace eng
