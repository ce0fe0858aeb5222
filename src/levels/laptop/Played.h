#pragma once
// The laptop level's scenes play the laptop or the tablet (the player's choice on the selection
// screen); where each device has its own object for a part, the scene holds both and the part reads
// the one of the device played.
//   PerDevice<eng::Parts<eng::GameObject>> glueHints{{this, "arrw_", 1, 4}, {this, "pointer", 1, 4}};
//   kit::showWhite(glueHints.played()[due], 1.f);
#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Part.h"

// True while the laptop is played, false for the tablet.
inline bool laptopPlayed() { return GameManager::Instance().selectionCheck == 1; }

template <class P>
struct PerDevice {
  P laptop, tablet;
  const P& played() const { return laptopPlayed() ? laptop : tablet; }
};

// The played device's object is shown, the other's hidden.
inline void showPlayed(const PerDevice<eng::Part<eng::GameObject>>& objects) {
  if (objects.laptop) objects.laptop->setActive(laptopPlayed());
  if (objects.tablet) objects.tablet->setActive(!laptopPlayed());
}
