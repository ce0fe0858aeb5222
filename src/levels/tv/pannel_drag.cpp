/*
 * Carries a circuit to the slot of the same number; a handler that finds no slot does nothing.
 */
#include "levels/tv/pannel_drag.h"

#include "levels/tv/TV.h"
#include "levels/tv/tv_drag.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

ENG_REFLECT(pannel_drag) { r.base<kit::DragBase>(); }

eng::GameObject* pannel_drag::slot() const { return slots[circuits.numberOf(&gameObject())]; }

void pannel_drag::onPress() {
  if (eng::GameObject* s = slot()) pickUp(s, 0.5f);
}

// Tested on each drag frame, so a circuit is placed without waiting for the release.
void pannel_drag::onDragFrame() {
  eng::GameObject* s = slot();
  if (s && slotReached(&gameObject(), s)) tvkit::placeOnSlot(gameObject(), s, placed, eng::Ease::OutBack);
}

void pannel_drag::onRelease() {
  if (eng::GameObject* s = slot()) putBack(s);
}
