#pragma once
// A drag whose press lights the hint of where the tool goes, whose release puts it back and hides the
// hint again, and whose hint is where the hint hand carries it. The class says which hint is due
// (none: nothing lights) and what reaching the target does (onDragFrame).
#include "kit/DragBase.h"

namespace kit {

class HintedDrag : public DragBase {
 public:
  std::optional<eng::Vec3> hintTarget() const override { return hintPlace(hint()); }

 protected:
  virtual eng::GameObject* hint() const = 0;
  // Every press clicks, but where the scene's own sounds carry the tool.
  virtual bool clicks() const { return true; }
  void onPress() override;
  void onRelease() override { putBack(hint()); }
};

}  // namespace kit
