/*
 * Turns a cue's numbers into the arguments of one hash tween: first the ease and loop type, then
 * the pace, then the target.
 */
#include "kit/PingPongEffect.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

ENG_REFLECT(LeftArrowEffect) {}
ENG_REFLECT(DownArrowEffect) {}
ENG_REFLECT(ArrowEffect) {}
ENG_REFLECT(ScaleBtnEffect) {}
ENG_REFLECT(Arrw) {}

namespace kit {

void startPingPong(eng::Component& c, const PingPong& cue) {
  eng::HashArgs args{{"easeType", std::string(cue.ease)}, {"loopType", std::string("pingPong")}};
  // Just one pace is passed on: ArrowEffect gives speed 0.1 and seconds 0, so it goes by speed.
  if (cue.speed > 0.f)
    args.set("speed", cue.speed);
  else
    args.set("time", cue.seconds);
  eng::HashTweens& tweens = c.engine().hashTweens();
  if (cue.of == PingPong::Of::Position) {
    const eng::Vec3 p = c.transform().position();
    args.set("position", eng::Vec3(p.x + cue.to.x, p.y + cue.to.y, 0.f));
    tweens.moveTo(c.gameObject(), args);
    return;
  }
  // ArrowEffect's target {0.98, 0} sets x alone, so its height is not tweened.
  if (cue.to.x != 0.f) args.set("x", cue.to.x);
  if (cue.to.y != 0.f) args.set("y", cue.to.y);
  tweens.scaleTo(c.gameObject(), args);
}

}  // namespace kit
