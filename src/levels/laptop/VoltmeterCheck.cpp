/*
 * Plays the voltmeter check as a chain in which each step starts the next from the end of its
 * tween. The chain pauses twice for the player: after dragWires() until both probes are fixed, and
 * then until the needle is tapped. MeterProbe reports each probe through probeFixed(), and
 * wireCount decides which place it takes and when the needle opens. After the reading a timed call
 * runs stopMeter(), and the closing popup hands control to the controller's afterMeter().
 */
#include "levels/laptop/VoltmeterCheck.h"

#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/Controls.h"
#include "kit/DragBase.h"
#include "kit/Steps.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Ease;
using eng::Vec3;

// showLowVolateg() passes "stopMeter" to invoke() as a string, so a rename has to be made in both
// places.
ENG_REFLECT(VoltmeterCheck) {
  // The needle's release, and the reading's timed end.
  ENG_METHODS(VoltmeterCheck, tapNeedle, stopMeter);
}

ENG_REFLECT(MeterProbe) { r.base<kit::DragBase>(); }

namespace {

constexpr Vec3 kProbePulse{0.85f, 0.85f, 1.f};
constexpr int kProbeOrder = 58, kCableOrder = 57;

void playWhistle(eng::Engine& e) {
  if (!SoundManager::instance) return game::reportMissing(e, "a SoundManager");
  SoundManager::instance->PlayEffect(SoundManager::instance->whistle);
}

}  // namespace

// v_ is a reference, so the Values must outlive the controller. The optional parts are created
// only when the values ask for them; a scene without "15" or "text" is therefore not required to
// hold them.
VoltmeterCheck::VoltmeterCheck(const Values& v) : v_(v) {
  if (v.steadyReading) reading_.emplace(this, "15");
  if (v.textFirst) text_.emplace(this, "text");
  if (v.wireCue.particles) wireBurst_.emplace(this, v.wireCue.particles);
  if (v.closeCue.particles) closeBurst_.emplace(this, v.closeCue.particles);
}

bool VoltmeterCheck::Zone::holds(Vec3 p) const { return kit::DragBase::insideRect(p, xmin, xmax, ymin, ymax); }

bool VoltmeterCheck::isProbe(const eng::GameObject& o) { return o.tag == "wires"; }

void VoltmeterCheck::shutNeedle() { kit::setButton(needle, false); }

void VoltmeterCheck::playCue(const Cue& cue, const Burst& burst) {
  eng::Engine& e = engine();
  if (cue.click) TaskFeedback::click(e);
  if (burst) (*burst)->play();
  switch (cue.feedback) {
    case Cue::Feedback::Full: TaskFeedback::full(e); break;
    case Cue::Feedback::Brief: TaskFeedback::brief(e); break;
    case Cue::Feedback::None: break;
  }
  if (cue.cheerUp) TaskFeedback::cheerUp(e);
  if (cue.otherSound) kit::playTapSound(e);
}

void VoltmeterCheck::openMeter() {
  playWhistle(engine());
  steps_.scale(popup, {v_.openScale, v_.openScale, 1.f}, 0.7f).ease(v_.openEase).then(&VoltmeterCheck::showWires);
}

// The next step hangs on the second probe because it arrives last: 0.3 + 0.7 = 1.0 s against 0.1 +
// 0.7 = 0.8 s for the first.
void VoltmeterCheck::showWires() {
  steps_.moveLocal(wires[1], v_.w1, 0.7f).delay(0.1f).ease(Ease::OutBack);
  steps_.moveLocal(wires[2], v_.w2, 0.7f).delay(0.3f).ease(Ease::OutBack)
      .then(v_.textFirst ? &VoltmeterCheck::meterText : &VoltmeterCheck::dragWires);
}

void VoltmeterCheck::meterText() {
  steps_.moveLocal(text(), v_.textAt, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&VoltmeterCheck::dragWires);
}

void VoltmeterCheck::dragWires() {
  for (int n = 1; n <= 2; ++n) {
    // Without this reference the probe has no hint and onDragFrame() returns at once, so it could
    // never be fixed.
    if (MeterProbe* probe = wires.at(n)->offer(steps_, kProbePulse)) probe->meter = this;
  }
}

void VoltmeterCheck::probeFixed(eng::GameObject& probe) {
  eng::Engine& e = engine();
  // The waiting probe pulses in scale; that tween has to end before the scale is reset, or it
  // would go on changing it.
  e.tweens().kill(probe);
  probe.transform.localScale = {1.f, 1.f, 1.f};
  if (auto* s = probe.getComponent<eng::SpriteRenderer>()) s->sortingOrder = kProbeOrder;
  if (probe.transform.childCount() > 0) {
    if (auto* cable = probe.transform.child(0)->gameObject().getComponent<eng::SpriteRenderer>())
      cable->sortingOrder = kCableOrder;
  } else {
    game::reportMissing(e, "the cable under \"" + probe.name + "\"");
  }
  kit::showWhite(wireHint.object(), 0.f);
  playCue(v_.wireCue, wireBurst_);
  fixWires(probe);
}

// The first call raises wireCount from 0 to 1 and uses p1, and the second test fails. The next
// call raises it to 2, skips the first block, uses p2 and opens the needle.
void VoltmeterCheck::fixWires(eng::GameObject& wire) {
  // The places go by the order of fixing, not by the probe's name.
  if (wireCount++ == 0) {
    wire.transform.localPosition = v_.p1;
    wire.transform.setLocalEulerAngles({0.f, 0.f, v_.tilt1});
  }
  if (wireCount == 2) {
    wire.transform.localPosition = v_.p2;
    wire.transform.setLocalEulerAngles({0.f, 0.f, v_.tilt2});
    kit::setButton(needle, true);
    kit::showWhite(needleHint.object(), 1.f);
  }
}

void VoltmeterCheck::tapNeedle() {
  // Shut before the swing starts, so that another tap cannot start a second swing and a second
  // reading.
  kit::setButton(needle, false);
  kit::showWhite(needleHint.object(), 0.f);
  steps_.rotate(needle, {0.f, 0.f, kNeedleAngle}, v_.needleTime).ease(Ease::Linear).then(&VoltmeterCheck::showLowVolateg);
}

void VoltmeterCheck::showLowVolateg() {
  if (reading()) kit::showWhite(&reading()->gameObject(), 1.f);
  startSequence(blinkEffect());
  invoke("stopMeter", kReadingSeconds);
}

// The loop has no exit of its own and relies on stopMeter() to end it. One cycle lasts 0.3 + 0.2 =
// 0.5 s, so the 2 s reading has room for about four.
eng::Sequence VoltmeterCheck::blinkEffect() {
  for (;;) {
    co_await eng::wait(kBlinkDark);
    kit::showWhite(blink.object(), 1.f);
    co_await eng::wait(kBlinkLit);
    kit::showWhite(blink.object(), 0.f);
  }
}

void VoltmeterCheck::stopMeter() {
  // The blink stops wherever it is; the sprite keeps its alpha.
  stopAllSequences();
  steps_.moveLocal(wires[1], kWire1Gone, 0.5f).delay(0.1f).ease(Ease::OutBack);
  // The popup waits for this probe, which finishes at 0.8 s, after the other one's 0.6 s.
  steps_.moveLocal(wires[2], kWire2Gone, 0.5f).delay(0.3f).ease(Ease::OutBack).then(&VoltmeterCheck::popUPOut);
  playCue(v_.closeCue, closeBurst_);
}

// Both whistle choices sound within this call: AfterShrink comes right after the shrink has been
// started, not when it has ended. Only afterMeter() waits for the end.
void VoltmeterCheck::popUPOut() {
  eng::Engine& e = engine();
  if (v_.closeWhistle == Whistle::BeforeShrink) playWhistle(e);
  steps_.scale(popup, {0.f, 0.f, 1.f}, 0.5f).ease(Ease::InOutBack).then(&VoltmeterCheck::afterMeter);
  if (v_.closeWhistle == Whistle::AfterShrink) playWhistle(e);
}

// ---- The probes ----------------------------------------------------------------------------------

void MeterProbe::onDragFrame() {
  // The meter and the probe are fetched before removeWithCollider() takes this drag off the
  // object. Removing it first also keeps a later frame from fixing the same probe again and
  // counting it twice.
  VoltmeterCheck* m = meter;
  if (!m || !m->v_.wireZone.holds(transform().position())) return;
  eng::GameObject& probe = gameObject();
  removeWithCollider();
  m->probeFixed(probe);
}
