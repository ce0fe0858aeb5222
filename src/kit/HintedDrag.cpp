/*
 * Clicks where the class allows it, then lifts the tool; a null hint lights nothing.
 */
#include "kit/HintedDrag.h"

#include "core/TaskFeedback.h"

namespace kit {

void HintedDrag::onPress() {
  if (clicks()) TaskFeedback::click(engine());
  pickUp(hint());
}

}  // namespace kit
