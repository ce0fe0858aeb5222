/*
 * Reacts to a wire end touching a socket and, when the tags match, swaps the carried wire for the
 * socket's own connected one. The carry is ended and the socket switched off first, then come the
 * feedback and the cross-fade, and last the move under "fixedWires".
 */
#include "levels/fridge/fridgewire_col.h"

#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "levels/fridge/fridgewire_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

ENG_REFLECT(fridgewire_col) {}

void fridgewire_col::onTriggerEnter(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  eng::GameObject& socket = gameObject();
  eng::GameObject& wire = other.gameObject();
  if (wire.tag != socket.tag) return;
  eng::Engine& e = engine();
  e.log().info("matched");
  kit::takeFromHand(wire);
  kit::switchOff(socket, this);
  kit::showWhite(wireArrow, 0.f);
  TaskFeedback::taskParticles(e);
  kit::stopLoop(e);
  TaskFeedback::cheerUp(e);
  if (socket.transform.childCount() == 0) return game::reportMissing(e, "the connected wire under \"" + socket.name + "\"");
  eng::GameObject& connected = socket.transform.child(0)->gameObject();
  e.tweens().color(connected, eng::kWhite, 1.f);
  // The connected wire, plug and all, takes the place of the end that was carried and of its lead: one
  // wire to each socket.
  e.tweens().color(wire, {1.f, 1.f, 1.f, 0.f}, 0.3f);
  // The press started these sparks and the loop stopped above; a connected wire stays where it is
  // instead of going through onRelease, so both are ended here.
  wireSparks(wire, false);
  if (joined) connected.transform.setParent(&joined->transform, true);
}
