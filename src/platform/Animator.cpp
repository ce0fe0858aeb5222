// STUB: replaced by the animator work.
#include "platform/Animator.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace eng {
ENG_REFLECT(Animator) {
  r.field("loop", &Animator::loop);
  r.field("speed", &Animator::speed);
}
void Animator::onEnable() { time_ = 0; }
void Animator::update() { time_ += engine().time().deltaTime * speed; }
void Animator::play() { time_ = 0; }
bool Animator::finished() const { return true; }
}  // namespace eng
