/*
 * Turns tool buttons on and off and gives the small cues that go with them. The forms that take
 * names look the object up, which logs a missing one, and hand it to the forms that take pointers;
 * those do the work and pass over null quietly. A button's usual path is offerButton, which
 * enables it and starts the wobble, then tapButton, which ends both through spendButton and adds
 * the fade, burst and sound.
 */
#include "kit/Controls.h"

#include <string>

#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "kit/ButtonEffect.h"
#include "kit/DragBase.h"
#include "kit/ToolButton.h"
#include "platform/Engine.h"
#include "platform/HashTween.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

namespace kit {

namespace {
constexpr eng::Color kSpentButton{1.f, 1.f, 1.f, 0.5f};
constexpr float kSpentFade = 0.7f;
}  // namespace

// The ToolButton is looked for here only so that its absence is logged; the call goes on
// regardless, and the pointer form can still switch the collider.
void setButton(eng::Engine& e, std::string_view name, bool on, Collider collider) {
  eng::GameObject* o = game::need(e, name);
  if (o && !o->getComponent<ToolButton>()) game::reportMissing(e, "ToolButton on \"" + std::string(name) + "\"");
  setButton(o, on, collider);
}

void setButton(eng::GameObject* o, bool on, Collider collider) {
  if (!o) return;
  if (auto* tb = o->getComponent<ToolButton>()) tb->setEnabled(on);
  if (collider == Collider::Too)
    if (auto* box = o->getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

// The arrow is set even when the button is null, since each is handled on its own.
void setButton(eng::GameObject* button, bool on, eng::GameObject* arrow, Collider collider) {
  setButton(button, on, collider);
  showWhite(arrow, on ? 1.f : 0.f);
}

void offerButton(eng::Engine& e, std::string_view name) { offerButton(game::need(e, name)); }

void offerButton(eng::GameObject* btn) {
  if (!btn) return;
  if (auto* tb = btn->getComponent<ToolButton>()) tb->setEnabled(true);
  btn->addComponent<ButtonEffect>();
}

eng::GameObject* spendButton(eng::Engine& e, std::string_view name) { return spendButton(game::need(e, name)); }

// Removing the ButtonEffect does not end the tilt it started; stopping the object's hash tweens
// does. Null comes back as null, so callers can chain on the result.
eng::GameObject* spendButton(eng::GameObject* btn) {
  if (!btn) return nullptr;
  eng::Engine& e = btn->engine();
  if (auto* tb = btn->getComponent<ToolButton>()) tb->setEnabled(false);
  if (auto* wobble = btn->getComponent<ButtonEffect>()) e.destroy(*wobble);
  e.hashTweens().stop(*btn);
  return btn;
}

void tapButton(Steps& steps, std::string_view button, std::string_view hit) {
  eng::Engine& e = steps.owner().engine();
  tapButton(steps, game::need(e, button), game::need(e, hit));
}

// Only the fade depends on the button: with a null one the burst and the tap sound still go off.
void tapButton(Steps& steps, eng::GameObject* button, eng::GameObject* hit) {
  eng::Engine& e = steps.owner().engine();
  if (eng::GameObject* btn = spendButton(button)) steps.color(*btn, kSpentButton, kSpentFade);
  if (eng::ParticleSystem* p = hit ? hit->getComponent<eng::ParticleSystem>() : nullptr) p->play();
  playTapSound(e);
}

void playTapSound(eng::Engine& e) {
  if (!SoundManager::instance) return game::reportMissing(e, "a SoundManager");
  SoundManager::instance->PlayEffect(SoundManager::instance->otherSound);
}

void playParticles(eng::Engine& e, std::string_view name) {
  if (auto* p = game::needComponent<eng::ParticleSystem>(e, name)) p->play();
}

void setSprite(eng::Engine& e, std::string_view name, std::string_view sprite) {
  if (auto* s = game::needComponent<eng::SpriteRenderer>(e, name)) s->setSprite(std::string(sprite));
}

void setSprite(eng::GameObject* o, std::string_view sprite) {
  if (auto* s = o ? o->getComponent<eng::SpriteRenderer>() : nullptr) s->setSprite(std::string(sprite));
}

void pulse(Steps& steps, eng::GameObject& o, eng::Vec3 to, float seconds) {
  steps.scale(o, to, seconds).delay(0.1f).loops(-1);
}

}  // namespace kit
