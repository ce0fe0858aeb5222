/*
 * Waits for a collider whose object has the socket's own tag, then swaps the loose wire for its
 * connected one. The end leaves the hand first, its parent leads to the other pieces, and the
 * connected wire changes parent last.
 */
#include "levels/tv/wire_col.h"

#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

ENG_REFLECT(wire_col) {}

namespace {
// Children of a loose wire: its end (the plug the player carries) first, the connected wire fourth.
constexpr int kEnd = 0;
constexpr int kConnected = 3;
}  // namespace

void wire_col::onTriggerEnter(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  if (other.gameObject().tag != gameObject().tag) return;
  engine().log().info("matched");
  connect(other.gameObject());
}

void wire_col::connect(eng::GameObject& end) {
  eng::Engine& e = engine();
  kit::takeFromHand(end);
  eng::Transform* loose = end.transform.parent();
  // Index 3 must exist, so four children are the least that pass. The end has already left the
  // hand when this check fails.
  if (!loose || loose->childCount() <= kConnected)
    return game::reportMissing(e, "the loose wire holding \"" + end.name + "\" and its connected wire");
  kit::showWhite(loose->gameObject(), 0.f);
  kit::showWhite(loose->child(kEnd)->gameObject(), 0.f);
  kit::showWhite(hand, 0.f);
  TaskFeedback::full(e);
  eng::GameObject& wire = loose->child(kConnected)->gameObject();
  e.tweens().color(wire, eng::Color(1.f, 1.f, 1.f, 1.f), 1.f);
  if (connected) wire.transform.setParent(&connected->transform);
}
