// STUB: replaced by the tween work.
#include "platform/Tween.h"

#include "platform/Engine.h"

namespace eng {
Tween& Tween::setDelay(float s) { delay = s; return *this; }
Tween& Tween::setEase(Ease e) { ease = e; return *this; }
Tween& Tween::setLoops(int c, LoopType t) { loops = c; loopType = t; return *this; }
Tween& Tween::onComplete(std::function<void()> fn) { complete = std::move(fn); return *this; }
Tween& Tween::onComplete(Component& o, std::function<void()> fn) { owner = &o; complete = std::move(fn); return *this; }
Tween& Tween::onComplete(Component& o, std::string) { owner = &o; return *this; }
Tweens::Tweens(Engine& e) : engine_(e) {}
Tweens::~Tweens() = default;
Tween& Tweens::add(GameObject& o, TweenKind k, Vec4 to, float d) {
  tweens_.push_back(std::make_unique<Tween>());
  Tween& t = *tweens_.back();
  t.target_ = &o; t.kind_ = k; t.to = to; t.duration = d;
  return t;
}
Tween& Tweens::move(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::Move, Vec4(v, 0), d); }
Tween& Tweens::moveLocal(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::MoveLocal, Vec4(v, 0), d); }
Tween& Tweens::scale(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::Scale, Vec4(v, 0), d); }
Tween& Tweens::rotate(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::Rotate, Vec4(v, 0), d); }
Tween& Tweens::rotateLocal(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::RotateLocal, Vec4(v, 0), d); }
Tween& Tweens::rotateAdd(GameObject& o, Vec3 v, float d) { return add(o, TweenKind::RotateAdd, Vec4(v, 0), d); }
Tween& Tweens::jumpLocal(GameObject& o, Vec3 v, float, int, float d) { return add(o, TweenKind::JumpLocal, Vec4(v, 0), d); }
Tween& Tweens::color(GameObject& o, Color c, float d) { return add(o, TweenKind::Color, c, d); }
void Tweens::pause(GameObject&) {}
void Tweens::restart(GameObject&) {}
void Tweens::kill(GameObject&) {}
int Tweens::count(const GameObject&) const { return 0; }
void Tweens::advance(float) {}
void Tweens::forgetDestroyed() { tweens_.clear(); }
void Tweens::begin(Tween&) {}
void Tweens::apply(Tween&, float, float) {}
}  // namespace eng
