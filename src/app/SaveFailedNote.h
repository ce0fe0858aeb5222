#pragma once
// The small note that tells the player progress will not be kept, when the preferences cannot be
// saved (a read-only, full or vanished data folder). It sits at the top of the view over the game,
// across scene loads, until the player taps it.
#include "platform/Component.h"
#include "platform/Reflect.h"

namespace eng {
class Engine;
}

namespace app {

class SaveFailedNote : public eng::Component {
  ENG_COMPONENT(SaveFailedNote)
 public:
  void update() override;
  void onPointerUp() override;
};

// Shows the note, unless one is showing already.
void showSaveFailedNote(eng::Engine& e);

}  // namespace app
