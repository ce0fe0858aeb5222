/*
 * Turns a press on the control's box collider into messages, events, sounds and frames. update()
 * looks for a press that lands and starts handlePress(), a sequence that spans frames until the
 * pointer is released. While buttonDown is true update() starts no further press; held_ tells
 * whether the pointer counts as on the control, and so whether its release completes the tap.
 * start() has to run first, as it finds the renderer, resolves the frame names and provides the
 * collider.
 */
#include "kit/ToolButton.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

using eng::Vec2;
using eng::Vec3;

ENG_REFLECT(ToolButton) {
  r.field("ObjectNumber", &ToolButton::ObjectNumber);
  r.field("buttonDownSprite", &ToolButton::buttonDownSprite);
  r.field("buttonUpSprite", &ToolButton::buttonUpSprite);
  r.field("buttonPressedSprite", &ToolButton::buttonPressedSprite);
  r.field("buttonDownSound", &ToolButton::buttonDownSound);
  r.field("buttonUpSound", &ToolButton::buttonUpSound);
  r.field("buttonPressedSound", &ToolButton::buttonPressedSound);
  r.field("targetObject", &ToolButton::targetObject);
  r.field("TouchDown", &ToolButton::TouchDown);
  r.field("TouchUp", &ToolButton::TouchUp);
  r.field("targetScale", &ToolButton::targetScale);
  r.field("scaleTime", &ToolButton::scaleTime);
  r.field("pressedWaitTime", &ToolButton::pressedWaitTime);
}

void ToolButton::onEnable() { buttonDown = false; }

void ToolButton::start() {
  sprite = getComponent<eng::SpriteRenderer>();
  // Without a renderer the ids stay -1, which showFrame() takes as no change.
  if (auto* s = sprite.get()) {
    buttonDownSpriteId = s->frameId(buttonDownSprite);
    buttonUpSpriteId = s->frameId(buttonUpSprite);
    buttonPressedSpriteId = s->frameId(buttonPressedSprite);
  }
  // pressLands() and overControl() both return false without a collider, so a control that has
  // none gets one here.
  if (!getComponent<eng::BoxCollider>()) {
    auto& box = gameObject().addComponent<eng::BoxCollider>();
    box.size.z = 0.2f;
  }
  // The audio source is added only when there is a sound to play; without one play() returns
  // quietly.
  if ((buttonDownSound || buttonUpSound || buttonPressedSound) && !getComponent<eng::AudioSource>())
    gameObject().addComponent<eng::AudioSource>().playOnAwake = false;
}

void ToolButton::update() {
  if (buttonDown) return;
  const eng::Input& in = engine().input();
  if (in.multiTouchEnabled) {
    for (const eng::Touch& t : in.touches()) {
      // The first new touch that lands wins. Its finger id goes along so that lifting another
      // finger doesn't end this press.
      if (t.phase != eng::TouchPhase::Began || !pressLands(t.position)) continue;
      startSequence(handlePress(t.fingerId));
      return;
    }
  }
  if (in.pointerDown() && pressLands(in.pointerPosition())) startSequence(handlePress(-1));
}

Vec2 ToolButton::worldPoint(Vec2 screen) const {
  // The engine's one camera, asked each time: it lives as long as the engine and is never a scene's.
  return Vec2(engine().camera().screenToWorld(Vec3(screen, 0.f), engine().screen()));
}

bool ToolButton::pressLands(Vec2 screen) const {
  const eng::BoxCollider* own = getComponent<eng::BoxCollider>();
  if (!own) return false;
  const auto hits = engine().physics().raycastAll(worldPoint(screen));
  const eng::RayHit* mine = nullptr;
  for (const auto& h : hits)
    if (h.collider == own && h.distance <= 1e8f) mine = &h;
  if (!mine) return false;
  // Another collider blocks the press only if it is nearer by more than 0.01. With this one at
  // distance 5, a hit at 4.995 is ignored and one at 4.98 blocks.
  for (const auto& h : hits)
    if (h.collider != own && h.distance < mine->distance - 0.01f) return false;
  return true;
}

bool ToolButton::overControl(Vec2 screen) const {
  const eng::BoxCollider* own = getComponent<eng::BoxCollider>();
  // Ignores what lies in front, unlike pressLands(), so a press under way isn't lost when
  // something passes over the control.
  return own && own->isActiveAndEnabled() && own->containsPoint(worldPoint(screen));
}

bool ToolButton::pointerOf(int fingerId, Vec2& screen) const {
  const eng::Input& in = engine().input();
  if (fingerId < 0) {
    screen = in.pointerPosition();
    return in.pointerHeld();
  }
  for (const eng::Touch& t : in.touches()) {
    if (t.fingerId != fingerId) continue;
    screen = t.position;
    return t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled;
  }
  // A finger that is no longer listed counts as released, which ends the loop in handlePress().
  return false;
}

void ToolButton::send(const std::string& message) {
  eng::GameObject* target = targetObject.get();
  if (!target || message.empty()) return;
  if (ObjectNumber != 0) target->sendMessage(message, ObjectNumber);
  else target->sendMessage(message);
}

void ToolButton::play(const eng::AudioClip& clip) {
  if (!clip) return;
  if (auto* src = getComponent<eng::AudioSource>()) src->playOneShot(clip);
}

void ToolButton::showFrame(int id) {
  if (id == -1) return;
  if (auto* s = sprite.get()) s->setFrame(id);
}

ToolButton::ScaleAnim ToolButton::scaleAnim(float from, float to) {
  return {this, engine().time().realtimeSinceStartup, from, to};
}

bool ToolButton::ScaleAnim::step() {
  const float elapsed = static_cast<float>(button->engine().time().realtimeSinceStartup - began);
  eng::Transform& t = button->transform();
  // With a target scale of 1.1 and a scaleTime of 0.05, the factor after 0.025 s is 1.05. A
  // scaleTime of 0 fails this test at once, so nothing is divided by zero.
  if (elapsed < button->scaleTime) {
    t.localScale = button->defaultScale_ * (from + (to - from) * elapsed / button->scaleTime);
    return true;
  }
  // The last call sets the exact end value, however late the frame came, and false ends the
  // caller's loop without another wait.
  t.localScale = button->defaultScale_ * to;
  return false;
}

eng::Sequence ToolButton::handlePress(int fingerId) {
  buttonDown = true;
  // Read before the first scaling, since each animation of this press multiplies this value.
  defaultScale_ = transform().localScale;
  held_ = true;
  if (targetScale != 1)
    for (ScaleAnim s = scaleAnim(1, targetScale); s.step();) co_await eng::nextFrame;
  play(buttonDownSound);
  showFrame(buttonDownSpriteId);
  send(TouchDown);
  ButtonDownEvent.raise(*this);

  Vec2 screen;
  // The clock advances in the loop below even while the pointer is off the control, so time spent
  // outside doesn't pile up into a burst of events on return.
  autoFire_.reset();
  while (pointerOf(fingerId, screen)) {
    const bool over = overControl(screen);
    if (held_ && !over) {
      if (targetScale != 1) {
        for (ScaleAnim s = scaleAnim(targetScale, 1); s.step();) co_await eng::nextFrame;
        buttonDown = false;
      }
      play(buttonUpSound);
      showFrame(buttonUpSpriteId);
      ButtonUpEvent.raise(*this);
      held_ = false;
    } else if (!held_ && over) {
      if (targetScale != 1)
        for (ScaleAnim s = scaleAnim(1, targetScale); s.step();) co_await eng::nextFrame;
      // Sliding back on repeats the sound, the frame and the event, but TouchDown isn't sent a
      // second time.
      play(buttonDownSound);
      showFrame(buttonDownSpriteId);
      ButtonDownEvent.raise(*this);
      held_ = true;
    }
    // Real time, as the rest of the press handler.
    for (int n = autoFire_.advance(engine().time().unscaledDeltaTime); held_ && n > 0; --n)
      ButtonAutoFireEvent.raise(*this);
    co_await eng::nextFrame;
  }

  // Released off the control: TouchUp and ButtonPressedEvent are skipped.
  if (!held_) {
    buttonDown = false;
    co_return;
  }
  if (targetScale != 1)
    for (ScaleAnim s = scaleAnim(targetScale, 1); s.step();) co_await eng::nextFrame;
  play(buttonPressedSound);
  showFrame(buttonPressedSpriteId);
  send(TouchUp);
  ButtonUpEvent.raise(*this);
  ButtonPressedEvent.raise(*this);
  // The pressed frame stays for this time and buttonDown still blocks new presses. The message or
  // a handler above may have deactivated the object, and then there is no wait.
  if (gameObject().activeInHierarchy()) co_await eng::waitRealtime(pressedWaitTime);
  showFrame(buttonUpSpriteId);
  held_ = false;
  buttonDown = false;
}
