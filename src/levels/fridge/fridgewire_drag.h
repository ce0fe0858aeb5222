#pragma once
// The drag of the wiring panel's three wire ends ("col1" to "col3"). It follows the finger like every
// drag but has no hint and no target test: the socket of the wire's colour reacts to the contact
// (fridgewire_col). While held, the wire crackles (the sound manager's spark loop) and throws sparks
// (the particle system on its child 0). Let go anywhere else, it goes back to where it lay in the
// panel: its local position, so the panel may move without taking the return point away.
#include <string>

#include "kit/DragBase.h"

class fridgewire_drag : public kit::DragBase {
  ENG_COMPONENT(fridgewire_drag)
 public:
  // The wire ends' tags, one per colour; a socket carries the tag of the wire it takes.
  static bool isWireTag(const std::string& tag);

 protected:
  void recordStart() override;
  void onPress() override;
  void onRelease() override;
  bool keepsMovedFlag() const override { return false; }

 private:
  void sparks(bool on);
};

// Starts / stops the particle system on the first child of a wire end.
void wireSparks(eng::GameObject& wire, bool on);
