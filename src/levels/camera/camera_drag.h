#pragma once
// The drag component of eight camera tools and parts: the brush and the screwdriver (they only carry
// their contact areas, "brushcol" and "drivercol", to the detectors), the first magnifier, the
// circuit board (out, then the new one in), the circuit screws and the new lens (slot placement), the
// second magnifier and the cloth, which rubs the smudge off on moving frames.
#include "kit/DragBase.h"
#include "levels/camera/ScrewDriving.h"
#include "platform/Part.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

class camera_drag : public kit::DragBase {
  ENG_COMPONENT(camera_drag)
 public:
  static constexpr float kWipeStep = 0.009f;

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  bool is(const eng::Part<eng::GameObject>& tool) const { return &gameObject() == tool.get(); }
  // A circuit screw or the new lens: placed on its slot.
  eng::GameObject* slot() const;
  // What shows while this tool is carried: the screw, slot or place it is due at.
  eng::GameObject* hint() const;
  void armDueScrew(bool on);
  void showBoardChildren(bool on);
  void placeOnSlot();
  void wipe();

  camera::ScrewParts screws{this};
  eng::Part<eng::GameObject> brush{this, "brush"};
  eng::Part<eng::BoxCollider> bristles{this, "brushcol"};
  eng::Part<eng::GameObject> magnifier{this, "magnifier"};
  eng::Part<eng::GameObject> magnifierHint{this, "pointer_4"};
  eng::Part<eng::GameObject> board{this, "circut"};
  eng::Part<eng::GameObject> boardOutHint{this, "pointer_5"};
  eng::Part<eng::GameObject> boardInHint{this, "pointer_6"};
  eng::Part<eng::GameObject> fittedBoard{this, "newcircut"};
  eng::Part<eng::GameObject> newLens{this, "newlense"};
  eng::Part<eng::GameObject> lensSlot{this, "newlensea"};
  eng::Part<eng::GameObject> magnifier3{this, "magnifier3"};
  eng::Part<eng::GameObject> magnifier3Hint{this, "pointer_7"};
  eng::Part<eng::GameObject> cloth{this, "cloth"};
  eng::Part<eng::GameObject> clothHint{this, "pointer_10"};
  eng::Part<eng::SpriteRenderer> smudge{this, "dirt_patch"};
};

// What the camera drags share.
namespace camera {
// The slot placement's success: the carried part is hidden on its slot, which shows and pops to `size`.
void settleOnSlot(eng::GameObject& part, eng::GameObject& slot, float size);
}  // namespace camera
