/*
 * Turns the player's drags of the three cleaning tools into progress on the screen. One class
 * serves them all and branches on the object's name; a drag frame tests the tool's world position
 * against an area and either places the bottle or lowers a sprite's alpha. When a stage is done
 * the component removes itself and hands the tool to s1_Laptop, which moves it on. GameManager's
 * towel flag tells the first wipe from the second.
 */
#include "levels/laptop/s1_drag.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/laptop/s1_Laptop.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(s1_drag) { r.base<kit::DragBase>(); }

namespace {

// The screen areas the tools work in (world units; the tool's centre must lie strictly inside).
struct Area {
  float xmin, xmax, ymin, ymax;
  bool holds(Vec3 p) const { return kit::DragBase::insideRect(p, xmin, xmax, ymin, ymax); }
};
constexpr Area kSplash1{-2.55f, -0.2f, -0.37f, 1.63f};  // the bottle and the first wipe
constexpr Area kSplash2{0.36f, 2.1f, -0.57f, 0.9f};
constexpr Area kDrops{-1.53f, 1.65f, -1.37f, 1.19f};
// A local position, while the areas above are compared with world positions.
constexpr Vec3 kBottleSpot{-2.43f, -0.22f, 0.f};

// One wipe step: white, a little more transparent. Kept at 0 rather than below, which a renderer
// would have to clamp; the stage still ends on the next move, as it would below 0.
void fade(eng::SpriteRenderer& s) { s.color = eng::Color(1.f, 1.f, 1.f, std::max(0.f, s.color.a - s1_drag::kWipeStep)); }

}  // namespace

std::vector<kit::NameNeed> s1_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("s1_Laptop").carrying("s1_Laptop"),
      numbered("arrw", 1, 2).carrying("SpriteRenderer"),
      object("arrw3").carrying("SpriteRenderer").onlyFor("tablet"),
      numbered("splash", 1, 2).carrying("SpriteRenderer"),
      numbered("dirt", 1, 2).carrying("SpriteRenderer"),
      object("drops").carrying("SpriteRenderer").onlyFor("tablet"),
      object("scrub").carrying("AudioSource"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}

bool s1_drag::is(std::string_view name) const { return gameObject().name == name; }

// wipeSplash removes this component before it lowers the flag, so the press and the release of one
// drag name the same hint.
std::string_view s1_drag::towelHint() const { return GameManager::Instance().towel ? "arrw1" : "arrw2"; }

s1_Laptop* s1_drag::controller() { return game::needComponent(engine(), controller_, "s1_Laptop"); }

void s1_drag::playAir(bool on) {
  // The blower's air stream is its first child: the particles, and the wind lines drawn with them.
  if (transform().childCount() == 0) return game::reportMissing(engine(), "the air stream under \"item3\"");
  eng::GameObject& air = transform().child(0)->gameObject();
  kit::showWhite(air, on ? 1.f : 0.f);
  auto* particles = air.getComponent<eng::ParticleSystem>();
  if (!particles) return game::reportMissing(engine(), "the air stream's particles under \"item3\"");
  if (on) particles->play();
  else particles->stop();
}

// "item1" is the bottle, "item2" the towel and "item3" the blower; another name gets the click and
// nothing else.
void s1_drag::onPress() {
  TaskFeedback::click(engine());
  if (is("item1")) {
    pickUp("arrw1");
  } else if (is("item2")) {
    pickUp(towelHint());
  } else if (is("item3")) {
    pickUp("arrw3");
    playAir(true);
  }
}

void s1_drag::onDragFrame() {
  const Vec3 p = transform().position();
  if (is("item1")) {
    // One frame inside is enough, moving or not, because dragBottle ends the drag.
    if (kSplash1.holds(p)) dragBottle();
  } else if (is("item2")) {
    // The flag is read once for both the area and the splash number, so the two agree.
    const bool first = GameManager::Instance().towel;
    if ((first ? kSplash1 : kSplash2).holds(p)) eachMove([&] { wipeSplash(first ? 1 : 2); });
  } else if (is("item3")) {
    if (kDrops.holds(p)) eachMove([&] { dragBlower(); });
  }
}

void s1_drag::dragBottle() {
  eng::GameObject& bottle = gameObject();
  // The controller is fetched before the component is removed and called last, when the bottle is
  // in place and its hint hidden, since the controller's steps go on from there.
  s1_Laptop* c = controller();
  removeWithCollider();
  TaskFeedback::click(engine());
  // Ends the idle pulse, which would otherwise keep scaling the placed bottle.
  engine().tweens().kill(bottle);
  kit::showWhite(engine(), "arrw1", 0.f);
  bottle.transform.localPosition = kBottleSpot;
  if (c) c->bottle(bottle);
}

void s1_drag::wipeSplash(int n) {
  eng::Engine& e = engine();
  auto* scrub = game::needComponent(e, scrub_, "scrub");
  if (scrub && !scrub->isPlaying()) scrub->play();
  auto* splash = game::needComponent(e, splash_[n - 1], n == 1 ? "splash1" : "splash2");
  if (!splash) return;
  // The splash alone decides when the wipe is over; the dirt just fades along with it. From alpha
  // 1, 111 moving frames leave about 0.001, the 112th is held at 0, and the 113th falls through to
  // the end of the stage.
  if (splash->color.a > 0) {
    fade(*splash);
    if (auto* dirt = game::needComponent(e, dirt_[n - 1], n == 1 ? "dirt1" : "dirt2")) fade(*dirt);
    return;
  }
  eng::GameObject& towel = gameObject();
  s1_Laptop* c = controller();
  removeWithCollider();
  if (scrub) scrub->stop();
  kit::showWhite(e, n == 1 ? "arrw1" : "arrw2", 0.f);
  TaskFeedback::full(e);
  // Lowered before rePos, which brings the towel back with a new drag component: that one must
  // read the second area and "arrw2".
  if (n == 1) GameManager::Instance().towel = false;
  if (!c) return;
  if (n == 1) c->rePos(towel);
  else c->towelOut(towel);
}

void s1_drag::dragBlower() {
  auto* drops = game::needComponent(engine(), drops_, "drops");
  if (!drops) return;
  if (drops->color.a > 0) return fade(*drops);
  eng::GameObject& blower = gameObject();
  s1_Laptop* c = controller();
  removeWithCollider();
  // The stage ends with the finger still down, so the air is stopped here without waiting for
  // onRelease.
  playAir(false);
  TaskFeedback::full(engine());
  kit::showWhite(engine(), "arrw3", 0.f);
  if (c) c->blowerOut(blower);
}

void s1_drag::onRelease() {
  if (is("item1")) {
    putBack("arrw1");
  } else if (is("item2")) {
    putBack(towelHint());
    // The next wiping frame starts the sound again, as wipeSplash plays it whenever it is silent.
    if (auto* scrub = game::needComponent(engine(), scrub_, "scrub")) scrub->stop();
  } else if (is("item3")) {
    putBack("arrw3");
    playAir(false);
  }
}
