#pragma once
// The road of the steady-frame tests through the tablet's cleaning scene, the busiest of the game
// (three buttons, idle effects, the scrub loop), headless or in a window.
#include "support/Player.h"

namespace test {

// The tablet's cleaning scene entered from a fresh game state with a fixed seed; false on an error.
bool startTabletCleaning(TestGame& game);
// Once the buttons are in: both splashes sprayed, the first wiped with the towel, and the second towel out,
// waiting to be taken from "item2" onto "splash1"; false (a test failure) on a step that cannot be done.
bool sprayAndBringTheSecondTowel(TestGame& game);

}  // namespace test
