/*
 * Lets the player drag two objects with one component type: each handler asks for the object's
 * name, so "protector" and "tab" follow their own paths. While one is held, each drag frame tests
 * whether the film has reached its slot or the tablet the pouch. A hit ends the drag, hides the
 * moving sprite, shows the one at the target and calls the next step on "s6_Protector"; a release
 * before that puts the object back.
 */
#include "levels/laptop/s6_drag.h"

#include <cstring>

#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(s6_drag) {
  r.base<kit::DragBase>();
  r.field("check", &s6_drag::check);
}

namespace {

// The open pouch: the tablet's centre must lie strictly inside.
constexpr float kPouchXmin = 1.07f, kPouchXmax = 4.15f, kPouchYmin = -2.62f, kPouchYmax = 0.93f;
// Set as a local position, whereas the pouch test reads position().
constexpr Vec3 kTabletInPouch{1.86f, 0.f, 0.f};
constexpr int kTabletChildOrder = 21;
constexpr int kTabletChildRestOrder = 6;

}  // namespace

std::vector<kit::NameNeed> s6_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("s6_Protector").carrying("s6_Protector"),
      object("protector").carrying("SpriteRenderer"),
      object("protectora").carrying("SpriteRenderer"),
      object("tab").carrying("SpriteRenderer"),
      object("taba").carrying("SpriteRenderer"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}

bool s6_drag::is(const char* name) const { return gameObject().name == name; }

eng::SpriteRenderer* s6_drag::tabletChild() const {
  if (transform().childCount() == 0) {
    game::reportMissing(engine(), "the first child of \"tab\"");
    return nullptr;
  }
  return transform().child(0)->gameObject().getComponent<eng::SpriteRenderer>();
}

void s6_drag::onPress() {
  TaskFeedback::click(engine());
  if (is("protector")) {
    pickUp("protectora", 0.5f, kCarriedOrder);
  } else if (is("tab")) {
    pickUp("taba", 0.5f, kCarriedOrder);
    // The film on the tablet has a sprite of its own: 21 keeps it one above the tablet, carried at
    // 20, and onRelease returns it to 6.
    if (auto* child = tabletChild()) child->sortingOrder = kTabletChildOrder;
  }
}

void s6_drag::onDragFrame() {
  if (is("protector")) {
    if (slotReached("protector", "protectora")) placeProtector();
  } else if (is("tab")) {
    if (insideRect(transform().position(), kPouchXmin, kPouchXmax, kPouchYmin, kPouchYmax)) intoPouch();
  }
}

void s6_drag::placeProtector() {
  // slotReached removed this component already; it finishes this call. The film, now hidden over the
  // tablet, loses its box collider too, so that it cannot catch the press meant for the tablet.
  eng::Engine& e = engine();
  if (auto* box = getComponent<eng::BoxCollider>()) e.destroy(*box);
  kit::showWhite(gameObject(), 0.f);
  if (eng::GameObject* slot = game::need(e, "protectora")) {
    kit::showWhite(*slot, 1.f);
    e.tweens().scale(*slot, {1.f, 1.f, 1.f}, 0.5f).setEase(eng::Ease::Linear);
  }
  if (check) {
    TaskFeedback::full(e);
    check = false;
  }
  game::callStep(e, "s6_Protector", "btnOut");
}

void s6_drag::intoPouch() {
  eng::Engine& e = engine();
  eng::GameObject& tab = gameObject();
  // Fetched before the component is removed; the rest of the call works on these locals.
  eng::SpriteRenderer* child = tabletChild();
  removeWithCollider();
  TaskFeedback::full(e);
  // A tween still running on the tablet could move it away from the place set below.
  e.tweens().kill(tab);
  kit::showWhite(e, "taba", 1.f);
  kit::showWhite(tab, 0.f);
  // The film has its own colour, so it is hidden separately from the tablet.
  if (child) child->color = eng::Color(1.f, 1.f, 1.f, 0.f);
  tab.transform.localPosition = kTabletInPouch;
  game::callStep(e, "s6_Protector", "tapOnPouch");
}

void s6_drag::onRelease() {
  if (is("protector")) {
    putBack("protectora");
  } else if (is("tab")) {
    putBack("taba");
    if (auto* child = tabletChild()) child->sortingOrder = kTabletChildRestOrder;
  }
}
