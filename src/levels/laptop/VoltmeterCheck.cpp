#include "levels/laptop/VoltmeterCheck.h"

#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/Controls.h"
#include "kit/DragBase.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Ease;
using eng::Vec3;

ENG_REFLECT(VoltmeterCheck) {
  r.field("wireCount", &VoltmeterCheck::wireCount);
  r.method("showWires", &VoltmeterCheck::showWires);
  r.method("dragWires", &VoltmeterCheck::dragWires);
  r.method("fixWires", &VoltmeterCheck::fixWires);
  r.method("tapNeedle", &VoltmeterCheck::tapNeedle);
  r.method("showLowVolateg", &VoltmeterCheck::showLowVolateg);
  r.method("blinkEffect", &VoltmeterCheck::blinkEffect);
  r.method("stopMeter", &VoltmeterCheck::stopMeter);
  r.method("popUPOut", &VoltmeterCheck::popUPOut);
}

namespace {

constexpr Vec3 kProbePulse{0.85f, 0.85f, 1.f};
constexpr int kProbeOrder = 58, kCableOrder = 57;

void playWhistle(eng::Engine& e) {
  if (!SoundManager::instance) return game::reportMissing(e, "a SoundManager");
  SoundManager::instance->PlayEffect(SoundManager::instance->whistle);
}

}  // namespace

bool VoltmeterCheck::Zone::holds(Vec3 p) const { return kit::DragBase::insideRect(p, xmin, xmax, ymin, ymax); }

bool VoltmeterCheck::isProbe(const eng::GameObject& o) { return o.tag == "wires"; }

void VoltmeterCheck::playCue(eng::Engine& e, const Cue& cue) {
  if (cue.click) TaskFeedback::click(e);
  if (cue.particles) kit::playParticles(e, cue.particles);
  switch (cue.feedback) {
    case Cue::Feedback::Full: TaskFeedback::full(e); break;
    case Cue::Feedback::Brief: TaskFeedback::brief(e); break;
    case Cue::Feedback::None: break;
  }
  if (cue.cheerUp) TaskFeedback::cheerUp(e);
  if (cue.otherSound) kit::playTapSound(e);
}

void VoltmeterCheck::openMeter() {
  eng::Engine& e = engine();
  playWhistle(e);
  if (eng::GameObject* popup = game::need(e, "popup"))
    e.tweens()
        .scale(*popup, {meterValues().openScale, meterValues().openScale, 1.f}, 0.7f)
        .setEase(meterValues().openEase)
        .onComplete(this, &VoltmeterCheck::showWires);
}

void VoltmeterCheck::showWires() {
  eng::Engine& e = engine();
  const Values& v = meterValues();
  if (eng::GameObject* w1 = game::need(e, "wire1"))
    e.tweens().moveLocal(*w1, v.w1, 0.7f).setDelay(0.1f).setEase(Ease::OutBack);
  if (eng::GameObject* w2 = game::need(e, "wire2"))
    e.tweens().moveLocal(*w2, v.w2, 0.7f).setDelay(0.3f).setEase(Ease::OutBack).onComplete(
        this, v.textFirst ? &VoltmeterCheck::meterText : &VoltmeterCheck::dragWires);
}

void VoltmeterCheck::meterText() {
  eng::Engine& e = engine();
  if (eng::GameObject* text = game::need(e, "text"))
    e.tweens().moveLocal(*text, meterValues().textAt, 0.7f).setDelay(0.3f).setEase(Ease::OutElastic).onComplete(
        this, &VoltmeterCheck::dragWires);
}

void VoltmeterCheck::dragWires() {
  eng::Engine& e = engine();
  for (const char* name : {"wire1", "wire2"}) {
    eng::GameObject* wire = game::need(e, name);
    if (!wire) continue;
    wire->addComponent(meterValues().probeDrag());
    e.tweens().scale(*wire, kProbePulse, 0.5f).setDelay(0.1f).setLoops(-1, eng::LoopType::Restart);
  }
}

void VoltmeterCheck::probeFixed(eng::GameObject& probe) {
  eng::Engine& e = engine();
  const Values& v = meterValues();
  e.tweens().kill(probe);
  probe.transform.localScale = {1.f, 1.f, 1.f};
  if (auto* s = probe.getComponent<eng::SpriteRenderer>()) s->sortingOrder = kProbeOrder;
  if (probe.transform.childCount() > 0) {
    if (auto* cable = probe.transform.child(0)->gameObject().getComponent<eng::SpriteRenderer>())
      cable->sortingOrder = kCableOrder;
  } else {
    game::reportMissing(e, "the cable under \"" + probe.name + "\"");
  }
  kit::showWhite(e, v.wireHint, 0.f);
  playCue(e, v.wireCue);
  fixWires(probe);
}

void VoltmeterCheck::fixWires(eng::GameObject& wire) {
  const Values& v = meterValues();
  // The places go by the order of fixing, not by the probe's name.
  if (wireCount++ == 0) {
    wire.transform.localPosition = v.p1;
    wire.transform.setLocalEulerAngles({0.f, 0.f, v.tilt1});
  }
  if (wireCount == 2) {
    wire.transform.localPosition = v.p2;
    wire.transform.setLocalEulerAngles({0.f, 0.f, v.tilt2});
    kit::setButton(engine(), "needle", true);
    kit::showWhite(engine(), v.needleHint, 1.f);
  }
}

void VoltmeterCheck::tapNeedle() {
  eng::Engine& e = engine();
  const Values& v = meterValues();
  kit::setButton(e, "needle", false);
  kit::showWhite(e, v.needleHint, 0.f);
  if (eng::GameObject* needle = game::need(e, "needle"))
    e.tweens()
        .rotate(*needle, {0.f, 0.f, kNeedleAngle}, v.needleTime)
        .setEase(Ease::Linear)
        .onComplete(this, &VoltmeterCheck::showLowVolateg);
}

void VoltmeterCheck::showLowVolateg() {
  if (meterValues().steadyReading) kit::showWhite(engine(), "15", 1.f);
  startSequence(blinkEffect());
  invoke("stopMeter", kReadingSeconds);
}

eng::Sequence VoltmeterCheck::blinkEffect() {
  const std::string sprite = meterValues().blinkSprite;
  for (;;) {
    co_await eng::wait(kBlinkDark);
    kit::showWhite(engine(), sprite, 1.f);
    co_await eng::wait(kBlinkLit);
    kit::showWhite(engine(), sprite, 0.f);
  }
}

void VoltmeterCheck::stopMeter() {
  eng::Engine& e = engine();
  // The blink stops wherever it is; the sprite keeps its alpha.
  stopAllSequences();
  if (eng::GameObject* w1 = game::need(e, "wire1"))
    e.tweens().moveLocal(*w1, kWire1Gone, 0.5f).setDelay(0.1f).setEase(Ease::OutBack);
  if (eng::GameObject* w2 = game::need(e, "wire2"))
    e.tweens().moveLocal(*w2, kWire2Gone, 0.5f).setDelay(0.3f).setEase(Ease::OutBack).onComplete(
        this, &VoltmeterCheck::popUPOut);
  playCue(e, meterValues().closeCue);
}

void VoltmeterCheck::popUPOut() {
  eng::Engine& e = engine();
  const Values& v = meterValues();
  if (v.closeWhistle == Whistle::BeforeShrink) playWhistle(e);
  if (eng::GameObject* popup = game::need(e, "popup"))
    e.tweens().scale(*popup, {0.f, 0.f, 1.f}, 0.5f).setEase(Ease::InOutBack).onComplete(*this, std::string(v.after));
  if (v.closeWhistle == Whistle::AfterShrink) playWhistle(e);
}

std::vector<kit::NameNeed> VoltmeterCheck::needsFor(const Values& v) {
  using namespace kit;
  std::vector<NameNeed> needs = {
      object("popup"),
      numbered("wire", 1, 2).carrying("SpriteRenderer"),
      object("needle").carrying("ToolButton"),
      object(v.wireHint).carrying("SpriteRenderer"),
      object(v.needleHint).carrying("SpriteRenderer"),
      object(v.blinkSprite).carrying("SpriteRenderer"),
      someComponent("SoundManager"),
  };
  if (v.steadyReading) needs.push_back(object("15").carrying("SpriteRenderer"));
  if (v.textFirst) needs.push_back(object("text"));
  for (const Cue* c : {&v.wireCue, &v.closeCue}) {
    if (c->particles) needs.push_back(object(c->particles).carrying("ParticleSystem"));
    if (c->feedback != Cue::Feedback::None) needs.push_back(object("task").carrying("ParticleSystem"));
  }
  return needs;
}
