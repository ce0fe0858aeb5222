#pragma once
// What the TV's two soldering detectors share. While the gun's tip "guncol" stays on the point due
// next, each physics step fills the point in by 0.009 of alpha, with the flare and the spark loop
// running; a full point is switched off and the next one opened. After the third point the gun
// leaves the player's hand and `done` reports to TV. Lifting the tip stops the flare and the sound;
// the fill stays.
#include <string>
#include <vector>

#include "kit/SceneNeeds.h"

namespace eng {
class BoxCollider;
class Component;
class GameObject;
}  // namespace eng

namespace tvkit {

struct SolderSeries {
  const char* pointPrefix;  // "chip_" or "ic_": point N is prefix + N + "a"
  const char* hintPrefix;   // "arrw_" or "pointer": hint N is prefix + N
  bool circuits;            // the circuits' detector also switches its own tip off and keeps the
                            // last point under "Ics"
  void (*done)(eng::Component& detector);
};

inline constexpr float kSolderStep = 0.009f;
inline constexpr int kSolderPoints = 3;  // in each series

void solderStay(eng::Component& detector, eng::BoxCollider& other, const SolderSeries& s);
void solderExit(eng::Component& detector);
std::vector<kit::NameNeed> solderNeeds(const SolderSeries& s);

}  // namespace tvkit
