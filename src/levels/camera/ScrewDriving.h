#pragma once
// The camera's screwdriver and the screws it serves, as its tools and detectors name them: the two
// front screws (out, later back in on their slots) and the four circuit screws. Which series is due,
// and which screw of it, is GameManager's screwDriverCheck and toolCount.
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Part.h"
#include "platform/Physics.h"

class Camera_s;

namespace camera {

struct ScrewParts {
  explicit ScrewParts(eng::Component* owner);

  // The screw due now, and its hint.
  eng::GameObject* dueScrew() const;
  eng::GameObject* dueHint() const;

  eng::Part<Camera_s> controller;
  eng::Part<eng::GameObject> driver;
  eng::Part<eng::BoxCollider> driverTip;
  eng::Parts<eng::GameObject> frontScrews;
  eng::Parts<eng::GameObject> frontHints;
  eng::Parts<eng::GameObject> frontSlots;
  eng::Parts<eng::GameObject> circuitScrews;
  eng::Parts<eng::GameObject> circuitHints;
  eng::Parts<eng::GameObject> circuitSlots;
};

// The screwdriver's snap (local position) on screw n of a series.
eng::Vec2 driverSnap(bool frontScrews, int n);

// The screwdriver's tip touched `screw`: when it is the one due, the screwdriver leaves the hand and
// snaps on (a circuit screw takes no more contacts), the screw's hint goes, and it spins with
// `turning` (the screw or its slot's head); `spun` runs after. False when another screw was touched.
bool driveScrew(eng::Component& detector, const ScrewParts& parts, eng::GameObject& screw,
                eng::GameObject* turning, std::function<void()> spun);

}  // namespace camera
