#include "examples/one_step/polish_drag.h"

#include "kit/DetectorSupport.h"
#include "platform/Fields.h"

ENG_REFLECT(polish_drag) { r.base<kit::DragBase>(); }

void polish_drag::onDragFrame() {
  if (!slotReached(&gameObject(), stain)) return;  // this drag is gone: the cloth is out of the hand
  kit::takeFromHand(gameObject());
  kit::showWhite(stain, 0.f);
  controller->stainGone();
}

void polish_drag::onRelease() { putBack(static_cast<eng::GameObject*>(nullptr)); }
