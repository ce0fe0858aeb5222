#pragma once
// A level's end as every level plays it. The moment the device is fixed the key of the level it opens
// is written (so it stays open however the player then leaves: the arrow, back -> Yes, closing the
// game), the stars burst and the "next" arrow slides in; the arrow's tap writes the key again (a tap
// while it still slides) and hands on to the next scene through the loading screen.
//   constexpr screens::LevelEnd kEnd{AppConstants::CHECK_LEVEL_4_LOCKED};
//   void TV::shownext() { kEnd.reached(steps); }
//   void TV::next() { kEnd.handOn(engine()); }
#include <functional>

#include "core/SceneList.h"
#include "kit/SceneEnd.h"

namespace eng {
class Engine;
}

namespace screens {

struct LevelEnd {
  const char* unlock = nullptr;  // the key of the level it opens; none for the last level
  int next = scenes::kSelection;  // where the arrow's tap hands on to

  // The device is fixed: the key, the arrow (as `how` brings it; `arrived` once it rests) and the stars.
  void reached(kit::Steps& steps, kit::NextArrival how = {}, std::function<void()> arrived = {}) const;
  // The key and the stars, for a level that ends on buttons of its own rather than the arrow.
  void reachedWithoutArrow(eng::Engine& e) const;
  // The arrow's tap: the key again, then on to `next`, or to `to` (an end button's scene).
  void handOn(eng::Engine& e) const { handOn(e, next); }
  void handOn(eng::Engine& e, int to) const;
};

}  // namespace screens
