#pragma once
// The glue tube: glue flows while it is held. Carried into the board's place it lays the glue line
// for the new board; on its second use, carried onto the dialer under the magnifier, it glues the new
// dialer. Let go elsewhere, it goes back to where it waited and stops flowing.
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class tube_drag : public kit::DragBase {
  ENG_COMPONENT(tube_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
  void recordStart() override;

 private:
  const char* hint() const;
  void flow(bool on);
};
