#include "kit/PingPongEffect.h"

#include <deque>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"
#include "platform/Reflect.h"

namespace kit {

const eng::TypeInfo& PingPongEffect::staticType() {
  // What the rows share; never made by name (it has no numbers of its own).
  static const eng::TypeInfo info = [] {
    eng::TypeInfo t;
    t.name = "PingPongEffect";
    return t;
  }();
  return info;
}

void registerCues(eng::ComponentRegistry& r) {
  // The registry keeps pointers: the rows' types live as long as the program, built once.
  static const std::deque<eng::TypeInfo> types = [] {
    std::deque<eng::TypeInfo> out;
    for (const CuePreset& row : kCues) {
      eng::TypeInfo& t = out.emplace_back(PingPongEffect::staticType());
      t.name = row.name;
      t.create = [&t, cue = row.cue] { return std::unique_ptr<eng::Component>(new PingPongEffect(t, cue)); };
    }
    return out;
  }();
  for (const eng::TypeInfo& t : types) r.add(t);
}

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
