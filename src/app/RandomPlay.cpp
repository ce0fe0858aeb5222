#include "app/RandomPlay.h"

#include <vector>

#include "kit/ToolButton.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Quote.h"
#include "screens/ExitDialog.h"
#include "screens/MainMenu.h"

namespace app {

namespace {

bool pressable(const eng::GameObject& o) {
  if (o.destroyed() || !o.activeInHierarchy()) return false;
  for (const auto* c : o.getComponents<eng::BoxCollider>())
    if (c->enabled() && !c->removed()) return true;
  return false;
}

// Whether a finger going down at `t` would press the quit dialog's Yes: the button the press lands on
// sends "BtnYes" to the main menu or its dialog (LeaveRepair's Yes only leaves a repair).
bool quitsTheGame(eng::Engine& e, const Target& t) {
  const auto hits = e.physics().raycastAll(t.point);
  if (hits.empty()) return false;
  for (const auto* b : hits.front().collider->gameObject().getComponents<ToolButton>()) {
    const eng::GameObject* target = b->targetObject.get();
    if (target && (b->TouchUp == "BtnYes" || b->TouchDown == "BtnYes") &&
        (target->getComponent<ExitDialog>() || target->getComponent<MainMenu>()))
      return true;
  }
  return false;
}

}  // namespace

Target RandomPlay::randomPoint(eng::Engine& e, std::string& about) {
  const eng::Camera& cam = e.camera();
  // A little past the edges too: fingers slip off the screen.
  const double hw = cam.worldWidth() * 0.55, hh = cam.worldHeight() * 0.55;
  // On a camera 20 units wide centred on 0, x falls between -11 and 11, one unit past each edge.
  // The braces fix the order of the two draws, x before y.
  const eng::Vec2 p{static_cast<float>(cam.position.x + uniform(-hw, hw)),
                    static_cast<float>(cam.position.y + uniform(-hh, hh))};
  about = "a random point";
  return Target::at(p);
}

Target RandomPlay::somewhere(eng::Engine& e, std::string& about) {
  // Never the quit dialog's Yes: a run plays its whole budget, and the game it plays stays open.
  Target t = pick(e, about);
  for (int tries = 0; quitsTheGame(e, t) && tries < 8; ++tries) t = randomPoint(e, about);
  if (quitsTheGame(e, t)) {
    about = "the corner of the view";
    return Target::at(eng::Vec2(e.camera().position.x - e.camera().worldWidth() * 0.49f,
                                e.camera().position.y - e.camera().worldHeight() * 0.49f));
  }
  return t;
}

Target RandomPlay::pick(eng::Engine& e, std::string& about) {
  if (chance(0.25)) return randomPoint(e, about);
  std::vector<eng::GameObject*> targets;
  for (eng::GameObject* o : e.allObjects())
    if (pressable(*o)) targets.push_back(o);
  if (targets.empty()) return randomPoint(e, about);
  eng::GameObject* o = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(rng_)];
  about = eng::inQuotes(o->name);  // one comment line, whatever the name holds
  return Target::at(eng::Vec2(o->transform.position()));
}

RandomPlay::Pick RandomPlay::next(eng::Engine& e) {
  if (!queued_.empty()) {
    Pick p = queued_.front();
    queued_.pop_front();
    if (p.action.kind == ActionKind::Release) down_ = false;
    return p;
  }
  std::string about;
  // One roll serves all the tests below. While the finger is left down, a roll under 0.5 lifts it,
  // so a tap cannot come up then, and a drag only between 0.5 and 0.6.
  const double roll = uniform(0, 1);
  if (down_ && roll < 0.5) {
    down_ = false;
    return {Action::release(), "lift the finger"};
  }
  if (roll < 0.40) {
    Target t = somewhere(e, about);
    return {Action::tap(t), "tap on " + about};
  }
  if (roll < 0.60) {
    // A drag: down somewhere, along to somewhere else, mostly lifted at the end.
    Target from = somewhere(e, about);
    std::string toAbout;
    Target to = somewhere(e, toAbout);
    // Both ends of the drag are picked before the press is returned, so the move aims at where its
    // target was when the gesture began.
    queued_.push_back({Action::move(to, uniform(0.1, 0.9)), "drag to " + toAbout});
    if (chance(0.85)) queued_.push_back({Action::release(), "lift the finger"});
    else down_ = true;
    return {Action::press(from), "drag from " + about};
  }
  if (roll < 0.70) {
    Target at = somewhere(e, about);
    queued_.push_back({Action::rub(at, static_cast<float>(uniform(0.05, 0.6)), uniform(0.2, 2)), "rub " + about});
    queued_.push_back({Action::release(), "lift the finger"});
    return {Action::press(at), "press on " + about};
  }
  if (roll < 0.76) {
    Target at = somewhere(e, about);
    queued_.push_back({Action::hold(uniform(0.05, 1.5)), "hold"});
    if (chance(0.8)) queued_.push_back({Action::release(), "lift the finger"});
    else down_ = true;
    return {Action::press(at), "press on " + about};
  }
  if (roll < 0.84) return {Action::back(), "back key"};
  if (roll < 0.97) return {Action::wait(uniform(0.02, 1.5)), "wait"};
  // Now and then a long pause, for timers, ads and tweens to run their course.
  return {Action::wait(uniform(2, 8)), "long wait"};
}

}  // namespace app
