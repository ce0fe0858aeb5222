#pragma once
// The drag of the TV's screwdriver "item1", its new chips (tag "chips"), the soldering gun "gun" and
// the new front screen "newscreen". A chip is placed as soon as it is within reach of its slot; the
// screen as soon as it is over the TV's screen opening, which calls TV::newScreenDisplay. The
// screwdriver and the gun only carry their tips ("col", "guncol") to the detectors. No click on press.
#include <string_view>

#include "kit/DragBase.h"
#include "platform/Ease.h"
#include "platform/Part.h"
#include "platform/Physics.h"

class TV;

class tv_drag : public kit::DragBase {
  ENG_COMPONENT(tv_drag)
 public:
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
  eng::GameObject* driverHint() const;
  eng::GameObject* gunHint() const;
  // The slot of the chip this drag carries.
  eng::GameObject* chipSlot() const;
  eng::GameObject* hint() const;

  eng::Part<TV> controller{this, "TV"};
  eng::Part<eng::GameObject> driver{this, "item1"};
  eng::Part<eng::BoxCollider> driverTip{this, "col"};
  eng::Parts<eng::GameObject> driverHints{this, "pointer_", 1, 4};
  eng::Parts<eng::GameObject> chips{this, "chip", 1, 3};
  eng::Parts<eng::GameObject> chipSlots{this, "chip", 1, 3, "a"};
  eng::Part<eng::GameObject> chipsFixed{this, "chipsFixed"};
  eng::Part<eng::GameObject> gun{this, "gun"};
  eng::Part<eng::BoxCollider> gunTip{this, "guncol"};
  eng::Parts<eng::GameObject> chipPointHints{this, "arrw_", 1, 3};
  eng::Parts<eng::GameObject> circuitPointHints{this, "pointer", 1, 3};
  eng::Part<eng::GameObject> screen{this, "newscreen"};
  eng::Part<eng::GameObject> screenHint{this, "arrw1"};
};

namespace tvkit {
// A part that reached its slot: out of the hand, under `parent`, the slot shown in its place and
// popped to full size with `ease`; the full task feedback plays.
void placeOnSlot(eng::GameObject& part, eng::GameObject* slot, eng::GameObject* parent, eng::Ease ease);
}  // namespace tvkit
