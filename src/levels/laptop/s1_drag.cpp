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

bool s1_drag::towelFirst() { return GameManager::Instance().towel; }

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

void s1_drag::onPress() {
  TaskFeedback::click(engine());
  eng::GameObject* o = &gameObject();
  if (o == bottle) {
    pickUp(hints[1]);
  } else if (o == towel) {
    pickUp(towelHint());
  } else if (o == blower) {
    pickUp(dropsHint);
    playAir(true);
  }
}

void s1_drag::onDragFrame() {
  const Vec3 p = transform().position();
  eng::GameObject* o = &gameObject();
  if (o == bottle) {
    if (kSplash1.holds(p)) dragBottle();
  } else if (o == towel) {
    const bool first = towelFirst();
    if ((first ? kSplash1 : kSplash2).holds(p)) eachMove([&] { wipeSplash(first ? 1 : 2); });
  } else if (o == blower) {
    if (kDrops.holds(p)) eachMove([&] { dragBlower(); });
  }
}

void s1_drag::dragBottle() {
  eng::GameObject& tool = gameObject();
  removeWithCollider();
  TaskFeedback::click(engine());
  engine().tweens().kill(tool);
  kit::showWhite(hints[1], 0.f);
  tool.transform.localPosition = kBottleSpot;
  controller->bottle(tool);
}

void s1_drag::wipeSplash(int n) {
  if (scrub && !scrub->isPlaying()) scrub->play();
  eng::SpriteRenderer* splash = splashes[n];
  if (!splash) return;
  if (splash->color.a > 0) {
    fade(*splash);
    if (eng::SpriteRenderer* under = dirt[n]) fade(*under);
    return;
  }
  eng::GameObject& tool = gameObject();
  removeWithCollider();
  if (scrub) scrub->stop();
  kit::showWhite(hints[n], 0.f);
  TaskFeedback::full(engine());
  if (n == 1) GameManager::Instance().towel = false;
  if (n == 1) controller->rePos(tool);
  else controller->towelOut(tool);
}

void s1_drag::dragBlower() {
  if (!drops) return;
  if (drops->color.a > 0) return fade(*drops);
  eng::GameObject& tool = gameObject();
  removeWithCollider();
  playAir(false);
  TaskFeedback::full(engine());
  kit::showWhite(dropsHint, 0.f);
  controller->blowerOut(tool);
}

void s1_drag::onRelease() {
  eng::GameObject* o = &gameObject();
  if (o == bottle) {
    putBack(hints[1]);
  } else if (o == towel) {
    putBack(towelHint());
    if (scrub) scrub->stop();
  } else if (o == blower) {
    putBack(dropsHint);
    playAir(false);
  }
}
