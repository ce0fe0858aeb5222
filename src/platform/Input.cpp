/*
 * Derives press and release edges by comparing each frame's pointer and back-key state with the
 * one stored before it.
 */
#include "platform/Input.h"

namespace eng {

void Input::setPointer(Vec2 screen, bool pressed) {
  const Vec2 before = pointer_;
  down_ = pressed && !held_;
  up_ = !pressed && held_;
  held_ = pressed;
  pointer_ = screen;
  touches_.clear();
  if (held_ || up_) {
    TouchPhase phase = down_ ? TouchPhase::Began
                       : up_ ? TouchPhase::Ended
                       : before != screen ? TouchPhase::Moved
                                          : TouchPhase::Stationary;
    touches_.push_back({0, screen, phase});
  }
}

void Input::keepToView(Vec2 from, Vec2 to) {
  if (down_) {
    // Judged on the press frame, after setPointer; the verdict holds through the release frame and
    // clears once the pointer is idle.
    offView_ = pointer_.x < from.x || pointer_.y < from.y || pointer_.x >= to.x || pointer_.y >= to.y;
  } else if (!held_ && !up_) {
    offView_ = false;
  }
}

void Input::setBack(bool pressed) {
  backDown_ = pressed && !back_;
  back_ = pressed;
}

}  // namespace eng
