#include "screens/HintHand.h"

#include <algorithm>
#include <cmath>

#include "core/SceneList.h"
#include "kit/DragBase.h"
#include "kit/ToolButton.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "screens/LeaveRepair.h"
#include "screens/LoadingGate.h"

ENG_REFLECT(HintHand) {}

namespace {

using eng::Vec2;
using eng::Vec3;

// In front of the scene, under the leave box (order 90, z -8) and the panels over it.
constexpr float kHandZ = -7.5f;
constexpr int kOrder = 85;
// ui/pointer's fingertip lies this far from the picture's centre.
constexpr Vec3 kTip{-0.28f, 0.32f, 0.f};
// One tap: the hand comes in, presses, lifts and rests; one drag: it presses on the tool, carries it
// along the way and lifts at the target.
constexpr float kTapPeriod = 1.3f, kDragPeriod = 2.f;
constexpr float kCarry = 1.6f;  // a drag without a known target goes this far towards the middle
constexpr Vec3 kApproach{0.35f, -0.35f, 0.f};
constexpr float kPressedScale = 0.85f;
constexpr float kLookAgain = 0.25f;  // seconds between searches while nothing waits for the player

float smooth(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3.f - 2.f * x);
}

// The middle of the collider on `o`, if `o` can be touched there now: on the view and first in line.
std::optional<Vec3> touchable(eng::Engine& e, eng::GameObject& o) {
  auto* box = o.getComponent<eng::BoxCollider>();
  if (!box || !box->isActiveAndEnabled()) return std::nullopt;
  Vec2 mid(0.f);
  for (Vec2 p : box->worldQuad()) mid += p / 4.f;
  if (std::abs(mid.x) > e.camera().worldWidth() / 2 || std::abs(mid.y) > e.camera().orthographicSize)
    return std::nullopt;
  const auto hits = e.physics().raycastAll(mid);
  if (hits.empty() || hits.front().collider != box) return std::nullopt;
  return Vec3(mid, o.transform.position().z);
}

}  // namespace

void HintHand::install(eng::Engine& e) {
  e.sceneHooks.push_back([&e] {
    if (e.sceneDevices() && !e.sceneDevices()->empty()) addTo(e);  // a repair scene names its devices
  });
}

HintHand& HintHand::addTo(eng::Engine& e) {
  eng::GameObject& root = e.createObject(kObject);
  eng::GameObject& hand = e.createObject(kHand, &root.transform);
  auto& s = hand.addComponent<eng::SpriteRenderer>();
  s.sprite = "ui/pointer";
  s.sortingOrder = kOrder;
  hand.setActive(false);
  auto& me = root.addComponent<HintHand>();
  me.hand_ = &hand;
  return me;
}

bool HintHand::showing() const {
  const eng::GameObject* h = hand_.get();
  return h && h->activeSelf();
}

bool HintHand::blocked() const {
  eng::Engine& e = engine();
  if (e.input().blanked() || e.time().timeScale == 0.f || e.pendingScene() >= 0) return true;
  if (eng::GameObject* box = e.find(LeaveRepair::kBox); box && box->activeInHierarchy()) return true;
  if (e.find(LoadingGate::kOverlay)) return true;  // the overlay's bar is running
  if (eng::GameObject* gate = e.find(LoadingGate::kObject))
    if (auto* g = gate->getComponent<LoadingGate>(); g && g->holding()) return true;
  return false;
}

std::optional<HintHand::Gesture> HintHand::find() {
  eng::Engine& e = engine();
  e.allObjects(objects_);
  std::optional<Gesture> tap;
  for (eng::GameObject* o : objects_) {
    if (!o->activeInHierarchy()) continue;
    if (auto* drag = o->getComponent<kit::DragBase>(); drag && drag->isActiveAndEnabled()) {
      const auto at = touchable(e, *o);
      if (!at) continue;
      Gesture g{.drag = true, .from = *at, .to = *at, .subject = o};
      if (const auto target = drag->hintTarget()) {
        g.to = *target;
      } else {
        Vec3 toMiddle(-at->x, -at->y, 0.f);
        const float d = std::hypot(toMiddle.x, toMiddle.y);
        g.to = *at + (d > 0.1f ? toMiddle * (std::min(kCarry, d) / d) : Vec3(0.f, kCarry, 0.f));
      }
      return g;  // a tool to carry is what the step waits for
    }
    if (tap) continue;
    if (auto* b = o->getComponent<ToolButton>(); b && b->isActiveAndEnabled() && !b->buttonDown)
      if (const auto at = touchable(e, *o)) tap = Gesture{.drag = false, .from = *at, .to = *at, .subject = o};
  }
  return tap;
}

bool HintHand::stillOffered(const Gesture& g) const {
  eng::GameObject* o = g.subject.get();
  if (!o || !o->activeInHierarchy()) return false;
  if (g.drag) {
    auto* d = o->getComponent<kit::DragBase>();
    return d && d->isActiveAndEnabled();
  }
  auto* b = o->getComponent<ToolButton>();
  return b && b->isActiveAndEnabled();
}

void HintHand::update() {
  eng::Engine& e = engine();
  if (e.input().pointerHeld() || e.input().pointerDown() || blocked()) {
    idle_ = 0;
    hide();
    return;
  }
  const float dt = e.time().deltaTime;
  if (showing()) {
    if (!gesture_ || !stillOffered(*gesture_)) {
      idle_ = 0;
      hide();
      return;
    }
    shown_ += dt;
    show(shown_);
    return;
  }
  idle_ += dt;
  if (idle_ < kIdleSeconds) return;
  gesture_ = find();
  if (!gesture_) {  // nothing waits for the player yet (an animation runs): look again a little later
    idle_ = kIdleSeconds - kLookAgain;
    return;
  }
  shown_ = 0;
  if (eng::GameObject* h = hand_.get()) h->setActive(true);
  show(0);
}

void HintHand::show(float t) {
  eng::GameObject* h = hand_.get();
  if (!h || !gesture_) return;
  const Gesture& g = *gesture_;
  float alpha = 1, scale = 1;
  Vec3 tip = g.from;
  if (g.drag) {
    const float p = std::fmod(t, kDragPeriod) / kDragPeriod;  // 0..1 through one drag
    // in (0..0.15), press (..0.25), carry (..0.8), lift and fade (..1)
    alpha = p < 0.15f ? smooth(p / 0.15f) : p > 0.85f ? 1.f - smooth((p - 0.85f) / 0.15f) : 1.f;
    scale = p < 0.15f ? 1.f : p < 0.25f ? 1.f - (1.f - kPressedScale) * smooth((p - 0.15f) / 0.1f)
                              : p < 0.8f ? kPressedScale : kPressedScale + (1.f - kPressedScale) * smooth((p - 0.8f) / 0.05f);
    tip = g.from + (g.to - g.from) * smooth((p - 0.25f) / 0.55f);
  } else {
    const float p = std::fmod(t, kTapPeriod) / kTapPeriod;
    // comes in (0..0.3), presses (..0.45), lifts (..0.6), rests
    const float in = smooth(p / 0.3f);
    tip = g.from + kApproach * (1.f - in);
    alpha = in;
    scale = p < 0.3f ? 1.f : p < 0.45f ? 1.f - (1.f - kPressedScale) * smooth((p - 0.3f) / 0.15f)
                                       : kPressedScale + (1.f - kPressedScale) * smooth((p - 0.45f) / 0.15f);
  }
  h->transform.setPosition(Vec3(tip.x - kTip.x * scale, tip.y - kTip.y * scale, kHandZ));
  h->transform.localScale = {scale, scale, 1.f};
  if (auto* s = h->getComponent<eng::SpriteRenderer>()) s->color.a = alpha;
}

void HintHand::hide() {
  if (eng::GameObject* h = hand_.get(); h && h->activeSelf()) h->setActive(false);
  gesture_.reset();
}
