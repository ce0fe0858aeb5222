/*
 * Drags circuits by passing DragBase a slot name made from the circuit's own name, so "ic1"
 * belongs to "ic1a". Press, drag frame and release each check the tag first and do nothing for
 * objects that are not circuits.
 */
#include "levels/tv/pannel_drag.h"

#include "levels/tv/tv_drag.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

ENG_REFLECT(pannel_drag) { r.base<kit::DragBase>(); }

std::vector<kit::NameNeed> pannel_drag::sceneNeeds() {
  using namespace kit;
  return {
      numbered("ic", 1, 3, "a").carrying("SpriteRenderer"),
      object("Ics"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}

bool pannel_drag::isCircuit() const { return gameObject().tag == "ics"; }

void pannel_drag::onPress() {
  if (isCircuit()) pickUp(gameObject().name + "a", 0.5f);
}

void pannel_drag::onDragFrame() {
  if (!isCircuit()) return;
  eng::GameObject& o = gameObject();
  const std::string slot = o.name + "a";
  // Uses the same placement as the chips in tv_drag, with another holder and ease.
  if (slotReached(o.name, slot)) tvkit::placeOnSlot(o, slot, "Ics", eng::Ease::OutBack);
}

void pannel_drag::onRelease() {
  if (isCircuit()) putBack(gameObject().name + "a");
}
