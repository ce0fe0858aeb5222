/*
 * Gives a carried wire end its sound and sparks, and returns it to its recorded place when it is
 * let go. Whether it connects is decided by the socket's trigger, not here.
 */
#include "levels/fridge/fridgewire_drag.h"

#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"

ENG_REFLECT(fridgewire_drag) { r.base<kit::DragBase>(); }

bool fridgewire_drag::isWireTag(const std::string& tag) {
  return tag == "blueWire" || tag == "greenWire" || tag == "redWire";
}

void wireSparks(eng::GameObject& wire, bool on) {
  eng::Transform& t = wire.transform;
  if (t.childCount() == 0) return game::reportMissing(wire.engine(), "the sparks under \"" + wire.name + "\"");
  auto* p = t.child(0)->gameObject().getComponent<eng::ParticleSystem>();
  if (!p) return game::reportMissing(wire.engine(), "the sparks' particles under \"" + wire.name + "\"");
  if (on) p->play();
  else p->stop();
}

// onRelease() writes this value back, so it has to be taken while the wire still lies at its
// resting place.
void fridgewire_drag::recordStart() { pos = transform().localPosition; }

void fridgewire_drag::onPress() {
  if (SoundManager* s = SoundManager::instance) s->PlayLoop(s->sparkSound);
  else game::reportMissing(engine(), "a SoundManager");
  if (isWireTag(gameObject().tag)) wireSparks(gameObject(), true);
}

// The sound loop stops whatever the tag is; only the three wire tags go on to the return and the
// end of the sparks.
void fridgewire_drag::onRelease() {
  if (SoundManager* s = SoundManager::instance) s->StopLoop();
  if (!isWireTag(gameObject().tag)) return;
  transform().localPosition = pos;
  wireSparks(gameObject(), false);
}
