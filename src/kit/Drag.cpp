/*
 * Adds no behaviour of its own here, just the base's reflected field.
 */
#include "kit/Drag.h"

#include "platform/Fields.h"

ENG_REFLECT(Drag) { r.base<kit::DragBase>(); }
