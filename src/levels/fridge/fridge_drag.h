#pragma once
// The drag of the fridge level's tapes, compressor and gas checker. A tape is placed on its slot (the
// tape's name followed by "a"); the compressor first goes out beside the fridge, then, once
// GameManager::compressorCheck is cleared, back into its bay; the gas checker goes beside the fridge
// next to it. The compressor's flag is read anew at every phase, so its branch follows the story.
#include "kit/DragBase.h"
#include "platform/Math.h"
#include "platform/Part.h"

class Fridge;

class fridge_drag : public kit::DragBase {
  ENG_COMPONENT(fridge_drag)
 public:
  // Beside the fridge, where the compressor is taken out and the gas checker set down.
  static constexpr float kOuterXMin = 2.1f, kOuterXMax = 4.8f, kOuterYMin = -3.35f, kOuterYMax = -1.19f;
  // The compressor's bay at the bottom of the fridge's back.
  static constexpr float kInnerXMin = -1.18f, kInnerXMax = 1.37f, kInnerYMin = -3.11f, kInnerYMax = -1.11f;

  static bool inOuter(eng::Vec3 p) { return insideRect(p, kOuterXMin, kOuterXMax, kOuterYMin, kOuterYMax); }
  static bool inInner(eng::Vec3 p) { return insideRect(p, kInnerXMin, kInnerXMax, kInnerYMin, kInnerYMax); }

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
  bool keepsMovedFlag() const override { return false; }

 private:
  enum class Branch { None, Tape, CompressorOut, CompressorBack, Checker };
  Branch branch() const;
  // What shows while it is carried: the tape's slot, or where the compressor or checker goes.
  eng::GameObject* hint(Branch b) const;
  // The slot of the tape this drag carries.
  eng::GameObject* tapeSlot() const;
  // The sprite on the gas checker's child 0 (its needle).
  void setChildOrder(int order);
  void placeTape();
  // Done with the compressor or the checker: out of the hand, in place, the step called.
  void place(eng::Vec3 local, int order, eng::GameObject* hintShown);

  eng::Part<Fridge> controller{this, "Fridge"};
  eng::Parts<eng::GameObject> tapes{this, "tape_", 1, 6};
  eng::Parts<eng::GameObject> tapeSlots{this, "tape_", 1, 6, "a"};
  eng::Part<eng::GameObject> wrapped{this, "tapes"};
  eng::Part<eng::GameObject> compressor{this, "compressor"};
  eng::Part<eng::GameObject> checker{this, "gaschecker"};
  eng::Part<eng::GameObject> besideHint{this, "pointer3"};  // the compressor out, the checker down
  eng::Part<eng::GameObject> bayHint{this, "pointer5"};     // the compressor back in
};
