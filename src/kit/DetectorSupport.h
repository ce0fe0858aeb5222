#pragma once
// What the screw and glue detectors share: the contact log lines, the screw reaction (take the tool
// out of the hand, switch the target off, snap, spin both, then call the completion step), the snap
// and glue tables and the TV's back-cover screw rule.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Math.h"

namespace eng {
class BoxCollider;
class Component;
class Engine;
class GameObject;
}  // namespace eng

namespace kit {

// "Trigger " + the detector's name, written on every contact.
void logTrigger(const eng::Component& detector);
// True when the entering collider's object carries the rule's contact name; writes "crack1*******".
bool contactIs(const eng::Component& detector, const eng::BoxCollider& other, std::string_view contactName);
bool contactIs(const eng::Component& detector, const eng::BoxCollider& other, const eng::GameObject* contact);

// The number a target name is built from, when it is one of the four targets of a rule; else 0.
inline int dueTarget(int n) { return n >= 1 && n <= 4 ? n : 0; }

enum class SnapTable { ScreenScrews, BackScrews, TVScrews };
// Local position of the tool on screw n (1 to 4).
eng::Vec2 snapPosition(SnapTable table, int n);

struct GlueEdge {
  eng::Vec2 from, to;
};
// Local start and end of the glue tool's glide along edge n (1 to 4).
GlueEdge glueEdge(bool laptop, int n);

// Removes the drag component and the box collider of a tool: it leaves the player's hand.
void takeFromHand(eng::GameObject& tool);
// Removes the rigid body and box collider of a target (and, when given, the detector itself).
void switchOff(eng::GameObject& target, eng::Component* detector);

struct ScrewReaction {
  eng::GameObject* tool;
  eng::Component* detector;
  bool removeDetector;                // CollisionScript goes with the target; the TV's detectors stay
  eng::Vec2 snap;
  std::vector<std::string> hints;     // hidden: white, alpha 0
  std::function<void()> sound;        // played at contact, after the target is switched off
  std::function<void()> afterSpin;    // after both spins are started (the back screws' sound loop)
  std::function<void()> complete;     // when the tool's spin ends
};
void screwReaction(const ScrewReaction& r);

// Starts the sound manager's screw loop / stops its loop.
void playScrewLoop(eng::Engine& e);
void stopLoop(eng::Engine& e);

}  // namespace kit
