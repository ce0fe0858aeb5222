#pragma once
// The drag of the TV's screwdriver "item1", its new chips (tag "chips"), the soldering gun "gun" and
// the new front screen "newscreen". A chip is placed as soon as it is within reach of its slot; the
// screen as soon as it is over the TV's screen opening, which calls TV::newScreenDisplay. The
// screwdriver and the gun only carry their tips ("col", "guncol") to the detectors. No click on press.
#include <string>
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"
#include "platform/Ease.h"

class tv_drag : public kit::DragBase {
  ENG_COMPONENT(tv_drag)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();

  // The TV's screen opening while the front view is home (world units, strict).
  std::optional<eng::Vec3> hintTarget() const override;

  static constexpr float kScreenXMin = -2.33f, kScreenXMax = 2.28f, kScreenYMin = -1.97f, kScreenYMax = 0.91f;

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  enum class Kind { None, Driver, Chip, Gun, Screen };
  Kind kind() const;
  // The hint the screwdriver or the gun shows for the screw or point due next.
  std::string driverHint() const;
  std::string gunHint() const;
};

namespace tvkit {
// A part that reached its slot: out of the hand, under `parent`, the slot shown in its place and
// popped to full size with `ease`; the full task feedback plays.
void placeOnSlot(eng::GameObject& part, const std::string& slot, std::string_view parent, eng::Ease ease);
}  // namespace tvkit
