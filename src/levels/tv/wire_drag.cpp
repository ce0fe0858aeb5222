/*
 * On release, ends tagged blueWire, greenWire or redWire return to the position recordStart saved;
 * other tags are left alone.
 */
#include "levels/tv/wire_drag.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

ENG_REFLECT(wire_drag) { r.base<kit::DragBase>(); }

void wire_drag::recordStart() { pos = transform().position(); }

void wire_drag::onRelease() {
  const std::string& tag = gameObject().tag;
  if (tag == "blueWire" || tag == "greenWire" || tag == "redWire") transform().setPosition(pos);
}
