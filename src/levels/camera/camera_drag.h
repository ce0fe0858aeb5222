#pragma once
// The drag component of eight camera tools and parts: the brush and the screwdriver (they only carry
// their contact areas, "brushcol" and "drivercol", to the detectors), the first magnifier, the
// circuit board (out, then the new one in), the circuit screws and the new lens (slot placement), the
// second magnifier and the cloth, which rubs the smudge off on moving frames.
#include <string>
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"

class Camera_s;

class camera_drag : public kit::DragBase {
  ENG_COMPONENT(camera_drag)
 public:
  static constexpr float kWipeStep = 0.009f;

  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  bool is(const char* name) const;
  bool slotted() const;  // a circuit screw or the new lens: placed on the slot named after it
  std::string slot() const;
  // The hint and the screw due for the screwdriver's series.
  std::string driverHint() const;
  std::string dueScrew() const;
  void armDueScrew(bool on);
  void showBoardChildren(bool on);
  void placeOnSlot();
  void wipe();
};

// What the camera drags share.
namespace camera {
Camera_s* controller(eng::Engine& e);
// The slot placement's success: the carried part is hidden on its slot, which shows and pops to `size`.
void settleOnSlot(eng::GameObject& part, eng::GameObject& slot, float size);
}  // namespace camera
