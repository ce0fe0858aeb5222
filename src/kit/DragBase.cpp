#include "kit/DragBase.h"

#include "core/SceneLookup.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

namespace kit {

ENG_REFLECT(DragBase) {
  r.field("screenPoint", &DragBase::screenPoint);
}

// The pointer needs a collider to hit, so one is added where the scene gave none.
void DragBase::awake() {
  if (!getComponent<eng::BoxCollider>()) gameObject().addComponent<eng::BoxCollider>();
}

void DragBase::start() { ensureRecorded(); }

// Called from both start and the press, whichever comes first. Without the flag, a start that
// follows an early press would record the dragged position as home.
void DragBase::ensureRecorded() {
  if (recorded_) return;
  recorded_ = true;
  recordStart();
}

void DragBase::recordStart() {
  pos = transform().position();
  if (auto* s = ownSprite()) sort_ord = s->sortingOrder;
}

eng::SpriteRenderer* DragBase::ownSprite() const { return getComponent<eng::SpriteRenderer>(); }

Vec3 DragBase::pointerWorld() const {
  eng::Engine& e = engine();
  // The depth comes from screenPoint.z; the pointer itself supplies only x and y.
  return e.camera().screenToWorld(Vec3(e.input().pointerPosition(), screenPoint.z), e.screen());
}

void DragBase::onPointerDown() {
  // A press in the frame the component was added comes before its start: record first.
  ensureRecorded();
  offset = transform().position() - pointerWorld();
  carriedAt_ = transform().position();
  carriedAt_.z = 0;
  movedClock_.reset();
  moves_ = 0;
  stillFor_ = 0;
  stopped_ = true;
  onPress();
  ActionDownEvent.raise();
}

void DragBase::onPointerDrag() {
  Vec3 p = pointerWorld() + offset;
  p.z = 0;
  transform().setPosition(p);
  const Vec3 now = transform().position();
  if (keepsMovedFlag()) refreshMovedFlag(carriedAt_, now);
  carriedAt_ = now;
  onDragFrame();
  ActionMoveEvent.raise();
}

void DragBase::onPointerUp() {
  engine().input().cursorVisible = true;
  onRelease();
  ActionUpEvent.raise();
}

void DragBase::refreshMovedFlag(Vec3 from, Vec3 to) {
  // Real time, as the frames it stands for: a rub wipes at its pace whatever the time scale.
  const float dt = engine().time().unscaledDeltaTime;
  moves_ = 0;
  // The finger's moves come at the input's own rate, not once a frame: a browser passes on at most
  // one a frame and, when it is busy, fewer; a display faster than the touch screen draws frames
  // between two moves. A frame without a move so soon after one is the gap between two moves, and the
  // next move is spread over it; only a longer stillness is the finger held still.
  const bool moved = glm::any(glm::greaterThanEqual(glm::abs(to - from), Vec3(kMoved)));
  if (!moved && !stopped_) {
    if (stillFor_ + dt <= kInputGap) {
      stillFor_ += dt;
      return;
    }
    stopped_ = true;
  }
  if (moved) stopped_ = false;
  const int refreshes = movedClock_.advance(dt + stillFor_);
  stillFor_ = 0;
  for (int i = 0; i < refreshes; ++i) {
    const Vec3 now = glm::mix(from, to, movedClock_.stepAt(i));
    if (a == 0) {
      objPos = now;
      a = 1;
    }
    // Under continuous motion this counts every second refresh: the one after a move records anew.
    if (glm::any(glm::greaterThanEqual(glm::abs(objPos - now), Vec3(kMoved)))) {
      a = 0;
      ++moves_;
    }
  }
}

bool DragBase::insideRect(Vec3 p, float xmin, float xmax, float ymin, float ymax) {
  return xmin < p.x && p.x < xmax && ymin < p.y && p.y < ymax;
}

// Accepts less than half a unit off on either axis, limits excluded: a slot at x 2 takes anything
// between 1.5 and 2.5.
bool DragBase::withinSlot(Vec3 first, Vec3 second) {
  return second.x - 0.5f < first.x && first.x < second.x + 0.5f && second.y - 0.5f < first.y &&
         first.y < second.y + 0.5f;
}

void DragBase::pickUp(std::string_view hint, float hintAlpha, int order) {
  pickUp(hint.empty() ? nullptr : game::need(engine(), hint), hintAlpha, order);
}

void DragBase::pickUp(eng::GameObject* hint, float hintAlpha, int order) {
  engine().tweens().pause(gameObject());
  if (hint) showWhite(*hint, hintAlpha);
  if (auto* s = ownSprite()) s->sortingOrder = order;
}

void DragBase::putBack(std::string_view hint) { putBack(hint.empty() ? nullptr : game::need(engine(), hint)); }

void DragBase::putBack(eng::GameObject* hint) {
  engine().tweens().restart(gameObject());
  if (auto* s = ownSprite()) s->sortingOrder = sort_ord;
  transform().setPosition(pos);
  if (hint) showWhite(*hint, 0.f);
}

void DragBase::removeWithCollider() {
  eng::Engine& e = engine();
  if (auto* box = getComponent<eng::BoxCollider>()) e.destroy(*box);
  e.destroy(*this);
}

bool DragBase::slotReached(std::string_view first, std::string_view second) {
  return slotReached(game::need(engine(), first), game::need(engine(), second));
}

bool DragBase::slotReached(eng::GameObject* a1, eng::GameObject* b1) {
  if (!a1 || !b1 || !withinSlot(a1->transform.position(), b1->transform.position())) return false;
  if (auto* d = a1->getComponent<DragBase>()) engine().destroy(*d);
  return true;
}

void DragBase::setTrigger(std::string_view colliderObject, bool on) {
  setTrigger(game::needComponent<eng::BoxCollider>(engine(), colliderObject), on);
}

void DragBase::setTrigger(eng::BoxCollider* box, bool on) {
  if (box) box->isTrigger = on;
}

// Replaces the whole colour, so a tint set earlier is lost; alpha 0 hides the sprite but leaves
// the object active.
void showWhite(eng::GameObject& o, float alpha) {
  if (auto* s = o.getComponent<eng::SpriteRenderer>()) s->color = eng::Color(1.f, 1.f, 1.f, alpha);
}

void showWhite(eng::GameObject* o, float alpha) {
  if (o) showWhite(*o, alpha);
}

void showWhite(eng::Engine& e, std::string_view name, float alpha) {
  // An empty name means there is no hint to change, so nothing is reported as missing.
  if (name.empty()) return;
  if (eng::GameObject* o = game::need(e, name)) showWhite(*o, alpha);
}

std::optional<eng::Vec3> DragBase::hintPlace(std::string_view hint) const {
  return hintPlace(engine().findIncludingInactive(hint));
}

std::optional<eng::Vec3> DragBase::hintPlace(const eng::GameObject* o) const {
  if (!o) return std::nullopt;
  eng::Vec3 p = o->transform.position();
  // The hand stands beside what it points at: its fingertip is up and to the left of its centre.
  if (const auto* s = o->getComponent<eng::SpriteRenderer>(); s && s->sprite == "ui/pointer") p += eng::Vec3(-0.28f, 0.32f, 0.f);
  return p;
}

}  // namespace kit
