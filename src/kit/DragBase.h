#pragma once
// The shared shape of every drag component: the object follows the finger at the offset it was
// pressed at, the moved flag tells a rub from a finger held still, and the three notification events
// are raised after each phase. Scene drag classes derive from it and fill in their branches through
// onPress / onDragFrame / onRelease, using the helpers below for the common steps (pick up, put back,
// the rectangle and slot tests, placing).
//
// Every drag component brings a box collider along: added to an object without one, it gives the
// object a new one fitted to its sprite. Controllers rely on this to make a placed tool usable again.
// The detectors take a tool out of the hand by removing its DragBase, so every drag class derives
// from it. A class that overrides start() calls DragBase::start(). It declares the objects it works on
// as parts (platform/Part.h); the controller that hands it out offers it through a kit::Tool.
#include <optional>
#include <string_view>

#include "kit/Callbacks.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace eng {
class BoxCollider;
class SpriteRenderer;
}

namespace kit {

class DragBase : public eng::Component {
  ENG_COMPONENT(DragBase)
 public:
  eng::Vec3 screenPoint{0.f};  // only z is used: the depth of the pointer's world point
  eng::Vec3 offset{0.f};       // object position minus pointer world point, taken at the press
  Callbacks<> ActionDownEvent;
  Callbacks<> ActionMoveEvent;
  Callbacks<> ActionUpEvent;
  eng::Vec3 pos{0.f};  // world position when the component first ran: where a release returns to
  int sort_ord = 0;    // sprite sorting order at that moment, restored on release
  int a = 0;           // moved flag: 0 after an update means the object is moving
  eng::Vec3 objPos{0.f};

  void awake() override;
  void start() override;
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  // Where the hint hand carries this tool for a stuck player: its target, where the class knows one
  // now (none: a short carry shows that it can be picked up).
  virtual std::optional<eng::Vec3> hintTarget() const { return std::nullopt; }

  // The strict tests shared by all branches.
  static bool insideRect(eng::Vec3 p, float xmin, float xmax, float ymin, float ymax);
  static bool withinSlot(eng::Vec3 first, eng::Vec3 second);

 protected:
  // Branch hooks, run between the shared steps of each phase.
  virtual void onPress() {}
  virtual void onDragFrame() {}
  virtual void onRelease() {}
  // The scene drags keep the moved flag; the plain Drag does not.
  virtual bool keepsMovedFlag() const { return true; }
  // What start records; the wire drags record less (they override this).
  virtual void recordStart();

  // How many times this frame the object counted as moving: the number of rub steps it earned. The
  // moved flag is refreshed once per 1/60 s held, on the path the object took through the frame, and
  // a refresh right after a move only records, so continuous motion earns 30 steps a second at any
  // frame rate (at 60 frames a second, one on every second frame), however often the finger's moves
  // come (frames between two moves count with the next); held still it earns none.
  int moves() const { return moves_; }
  // A rub branch: `step` once for each move of this frame, until a step takes the object out of the
  // hand (a finished wipe removes this component).
  template <class Step>
  void eachMove(Step&& step) {
    for (int i = moves_; i > 0 && !removed(); --i) step();
  }
  eng::Vec3 pointerWorld() const;
  eng::SpriteRenderer* ownSprite() const;

  // Where the hint of this name points (for hintTarget): its object's place, or the fingertip of a
  // pointing hand ("ui/pointer"); none without such an object.
  std::optional<eng::Vec3> hintPlace(std::string_view hint) const;
  std::optional<eng::Vec3> hintPlace(const eng::GameObject* hint) const;

  // Press branch: pause the idle pulse, show the hint at `hintAlpha`, raise the sorting order.
  void pickUp(std::string_view hint, float hintAlpha = 1.f, int order = 60);
  void pickUp(eng::GameObject* hint, float hintAlpha = 1.f, int order = 60);
  // Release branch: restart the idle pulse, restore the sorting order, return to `pos`, hide the hint.
  void putBack(std::string_view hint);
  void putBack(eng::GameObject* hint);
  // Success: this component and the object's box collider go, so the object ignores further touches
  // and no release follows.
  void removeWithCollider();
  // The slot test by object names: when `first` lies within 0.5 of `second` on both axes (strictly),
  // its drag component is removed and true is returned; the class then does its placement.
  bool slotReached(std::string_view first, std::string_view second);
  bool slotReached(eng::GameObject* first, eng::GameObject* second);
  // Switches the box collider of a scene object into or out of trigger mode (so that its contact
  // detector fires while the tool is carried).
  void setTrigger(std::string_view colliderObject, bool on);
  void setTrigger(eng::BoxCollider* box, bool on);

 private:
  void refreshMovedFlag(eng::Vec3 from, eng::Vec3 to);
  void ensureRecorded();
  bool recorded_ = false;
  eng::FrameClock movedClock_;
  eng::Vec3 carriedAt_{0.f};  // where the last frame left the carried object
  int moves_ = 0;
  // The longest pause between two of the finger's moves that is still one motion: a browser under
  // load passes on as few as ten moves a second.
  static constexpr float kInputGap = 0.1f;
  static constexpr float kMoved = 0.00001f;  // the least change of position that is a move
  float stillFor_ = 0;   // seconds since the last move, while they may be a gap between moves
  bool stopped_ = true;  // held still longer than that (or not moved since the press)
};

// Where a tool must be carried to work: its world position strictly inside the rectangle.
struct Area {
  float xmin, xmax, ymin, ymax;
  bool holds(eng::Vec3 p) const { return DragBase::insideRect(p, xmin, xmax, ymin, ymax); }
};

// White with the given alpha: how hints and slots are shown and hidden.
void showWhite(eng::GameObject& o, float alpha);
void showWhite(eng::GameObject* o, float alpha);
void showWhite(eng::Engine& e, std::string_view name, float alpha);

}  // namespace kit
