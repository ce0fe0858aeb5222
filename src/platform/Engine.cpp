#include "platform/Engine.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Builtins.h"
#include "platform/HashTween.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Sequence.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace eng {

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  log_.echo = config_.verbose;
  resources_.setRoot(config_.assets);
  // Physics receives the engine while the pointers below are still null, so its constructor must
  // not reach for them.
  physics_ = std::make_unique<Physics>(*this);
  tweens_ = std::make_unique<Tweens>();
  hashTweens_ = std::make_unique<HashTweens>(*this);
  scheduler_ = std::make_unique<Scheduler>(*this);
  prefs_ = std::make_unique<Prefs>(log_);
  services_ = std::make_unique<Services>(log_);
  if (config_.offline) services_->reachability = Reachability::NotReachable;
  prefs_->open(config_.dataDir);
  registerBuiltins(registry_);
}

// The roots are walked through a copy because a handler may create or destroy objects meanwhile.
Engine::~Engine() {
  // Components see onDisable / onDestroy as on a scene unload, kept objects included.
  for (GameObject* r : std::vector<GameObject*>(roots_)) markDestroyed(*r);
  roots_.clear();
  // Kept until now because removeComponent() stops sequences through it.
  scheduler_.reset();
  graveyard_.clear();
  objects_.clear();
}

void Engine::useTexts(const TextTable* table, const TextTable* fallback) {
  texts_.use(table, fallback);
  for (GameObject* o : allObjects())
    for (Text* t : o->getComponents<Text>()) texts_.apply(*t);
}

// ---- Objects -------------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  o.live_ = true;
  if (parent) {
    o.transform.parent_ = parent;
    parent->children_.push_back(&o.transform);
  } else {
    // Only a parentless object goes in the root list; destroy() relies on this to choose the list
    // to erase from.
    roots_.push_back(&o);
  }
  // The update order is rebuilt at the next updateComponents(), so an object created during an
  // update waits until the next frame.
  structureDirty_ = true;
  return o;
}

// Depth first, a parent before its children: this is the scene order that updates follow.
// Destroyed objects are not tested for; they drop out because destroy() and unloadScene() detach
// them.
void Engine::collect(GameObject& o, std::vector<GameObject*>& out) const {
  out.push_back(&o);
  for (Transform* c : o.transform.children_) collect(c->gameObject(), out);
}

std::vector<GameObject*> Engine::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  allObjects(out);
  return out;
}

void Engine::allObjects(std::vector<GameObject*>& out) const {
  out.clear();
  // Kept objects first: they were loaded before the current scene.
  for (GameObject* r : roots_)
    if (r->keepAcrossLoads_) collect(*r, out);
  for (GameObject* r : roots_)
    if (!r->keepAcrossLoads_) collect(*r, out);
}

namespace {
// The destroyed test matters while destroy() runs its callbacks, when marked objects still hang in
// the tree.
GameObject* findIn(GameObject& o, std::string_view name, bool activeOnly) {
  if (activeOnly && !o.activeSelf()) return nullptr;  // nothing below an inactive object is active
  if (o.name == name && !o.destroyed()) return &o;
  for (Transform* c : o.transform.children())
    if (GameObject* f = findIn(c->gameObject(), name, activeOnly)) return f;
  return nullptr;
}
}  // namespace

GameObject* Engine::find(std::string_view name) const {
  // Pass 0 takes the kept roots and pass 1 the others, matching allObjects().
  for (int pass = 0; pass < 2; ++pass)
    for (GameObject* r : roots_)
      if (r->keepAcrossLoads_ == (pass == 0))
        if (GameObject* f = findIn(*r, name, true)) return f;
  return nullptr;
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
  for (int pass = 0; pass < 2; ++pass)
    for (GameObject* r : roots_)
      if (r->keepAcrossLoads_ == (pass == 0))
        if (GameObject* f = findIn(*r, name, false)) return f;
  return nullptr;
}

// May be called repeatedly: the flags let awake() through once and onEnable() once per enabling.
// They are set before the calls, so a handler that leads back here does not trigger a second
// delivery.
void Engine::componentWake(Component& c) {
  if (c.removed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // Tested after awake(), which may have disabled or removed the component or deactivated its
  // object.
  if (c.enabled_ && !c.enableNotified_ && !c.removed_ && c.object_->activeInHierarchy()) {
    c.enableNotified_ = true;
    c.onEnable();
  }
}

// Loops by index and rereads the size, because a handler may add components or children and make
// the vectors move. Children of an inactive object are still visited, to be marked live.
void Engine::wake(GameObject& o) {
  o.live_ = true;
  if (o.activeInHierarchy())
    for (std::size_t i = 0; i < o.components_.size(); ++i) componentWake(*o.components_[i]);
  for (std::size_t i = 0; i < o.transform.children_.size(); ++i) wake(o.transform.children_[i]->gameObject());
}

void Engine::removeComponent(Component& c, bool objectGoing) {
  if (c.removed_) return;
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    c.onDisable();
  }
  // A component that was never awoken hears no onDestroy().
  if (c.awoken_) c.onDestroy();
  c.removed_ = true;
  reclaimDue_ = true;
  // Done after the handlers, so that sequences or delayed calls they started are stopped as well.
  scheduler_->stopAll(c);
  scheduler_->cancelInvoke(c);
  // When the whole object goes, the caller sees to the update order.
  if (!objectGoing) structureDirty_ = true;
}

// Children go first, so a parent's onDestroy() finds them already destroyed. A press on the object
// ends without onPointerUp().
void Engine::markDestroyed(GameObject& o) {
  if (o.destroyed_) return;
  for (std::size_t i = 0; i < o.transform.children_.size(); ++i) markDestroyed(o.transform.children_[i]->gameObject());
  for (std::size_t i = 0; i < o.components_.size(); ++i) removeComponent(*o.components_[i], true);
  o.destroyed_ = true;
  reclaimDue_ = true;
  if (pressed_ == &o) {
    pressed_ = nullptr;
    pressedCollider_ = nullptr;
  }
}

void Engine::destroy(GameObject& o) {
  if (o.destroyed_) return;
  markDestroyed(o);
  // Detach now so that child counts and lookups no longer see it.
  if (Transform* p = o.transform.parent_) {
    // Only the top of the destroyed tree is unlinked; what lies below stays attached and is freed
    // in the same sweep.
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &o.transform), sib.end());
    o.transform.parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
  }
  structureDirty_ = true;
}

void Engine::destroy(Component& c) {
  removeComponent(c, false);
  // Clears the press now, before the collider's memory goes at the end of the frame.
  if (static_cast<Component*>(pressedCollider_) == &c) {
    pressed_ = nullptr;
    pressedCollider_ = nullptr;
  }
}

// An object may be queued twice or destroyed earlier in the frame: its memory outlasts the queue,
// and destroy() returns at once for it.
void Engine::destroyAtEndOfFrame(GameObject& o) { lateDestroy_.push_back(&o); }

// Climbs to the top of the tree and marks that root, so the whole tree is kept, siblings of `o`
// included.
void Engine::keepAcrossLoads(GameObject& o) {
  // Only whole root objects travel; a child is promoted to a root first.
  GameObject* root = &o;
  while (root->transform.parent_) root = &root->transform.parent_->gameObject();
  root->keepAcrossLoads_ = true;
  structureDirty_ = true;
}

// ---- Frame ---------------------------------------------------------------------------------------

void Engine::frame(float frameSeconds) {
  if (away_) return;
  assetsInUse_.frameStarts();
  const float capped = std::clamp(frameSeconds, 0.f, Time::kMaxFrame);
  input_.keepToView(Vec2(static_cast<float>(-screen_.marginX), static_cast<float>(-screen_.marginY)),
                    Vec2(static_cast<float>(screen_.width + screen_.marginX),
                         static_cast<float>(screen_.height + screen_.marginY)));
  input_.setBlanked(false);  // the interceptor sees the real pointer
  input_.setBlanked(inputInterceptor && inputInterceptor(input_));

  time_.frameCount += 1;
  time_.unscaledDeltaTime = capped;
  time_.deltaTime = capped * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += capped;
  time_.realtimeSinceStartup += frameSeconds;

  for (std::size_t i = 0; i < frameHooks.size(); ++i) frameHooks[i]();
  services_->reapOpeners();

  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    physics_->fixedStep();
  }

  routePointer();
  updateComponents();
  scheduler_->step();
  tweens_->advance(time_.deltaTime);
  hashTweens_->advance(time_.deltaTime);
  endOfFrame();
  assetsInUse_.checkFrame();  // what the frame leaves on screen, a scene just entered included
}

void Engine::deliver(GameObject& o, void (Component::*hook)()) {
  // Components a handler adds did not see this pointer's story: they hear only later notices.
  const std::size_t n = o.components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // This reference survives a handler adding components: the vector may move its owning
    // pointers, but not the components themselves.
    Component& c = *o.components_[i];
    if (!c.removed_ && c.enabled_) (c.*hook)();
  }
}

void Engine::releasePress() {
  GameObject* o = pressed_;
  // Cleared before the handler runs, so that it sees no press; later held frames then find none to
  // drag.
  pressed_ = nullptr;
  pressedCollider_ = nullptr;
  if (o && !o->destroyed_) deliver(*o, &Component::onPointerUp);
}

void Engine::setAudioMix(AudioMix mix) {
  if (mix == audioMix_) return;
  audioMix_ = mix;
  if (audioOutput_) audioOutput_->mixChanged();
}

void Engine::setAway(bool away) {
  if (away == away_) return;
  away_ = away;
  if (away) releasePress();  // a tool in the finger goes back, as if let go
  if (audioOutput_) audioOutput_->setPaused(away);
  log_.info(away ? "game away: paused" : "game back: resumed");
}

void Engine::routePointer() {
  // The press ends quietly if its collider or object went away.
  if (pressed_ && (pressed_->destroyed_ || !pressed_->activeInHierarchy() || !pressedCollider_ ||
                   pressedCollider_->removed() || !pressedCollider_->enabled())) {
    pressed_ = nullptr;
    pressedCollider_ = nullptr;
  }
  if (input_.pointerDown()) {
    const Vec3 w = camera_.screenToWorld(Vec3(input_.pointerPosition(), 0.f), screen_);
    auto hits = physics_->raycastAll(Vec2(w));
    if (!hits.empty()) {
      pressedCollider_ = hits.front().collider;
      pressed_ = &pressedCollider_->gameObject();
      deliver(*pressed_, &Component::onPointerDown);
    }
    return;
  }
  if (!pressed_) return;
  if (input_.pointerHeld()) {
    deliver(*pressed_, &Component::onPointerDrag);
  } else {
    // Lifted, or taken from the game by something that covers it (a full-screen ad opening while
    // the finger is down): either way the pressed object hears it let go, so a carried tool goes back.
    releasePress();
  }
}

void Engine::updateComponents() { runComponents(/*updates=*/true); }

void Engine::runComponents(bool updates) {
  if (structureDirty_) {
    allObjects(order_);
    std::erase_if(order_, [](const GameObject* o) { return !o->ticks_; });
    structureDirty_ = false;
  }
  for (int pass = 0; pass < (updates ? 2 : 1); ++pass) {
    for (std::size_t k = 0; k < order_.size(); ++k) {
      GameObject& o = *order_[k];
      if (o.destroyed_ || !o.activeInHierarchy()) continue;
      const std::size_t n = o.components_.size();
      for (std::size_t i = 0; i < n; ++i) {
        Component& c = *o.components_[i];
        if (c.removed_ || !c.enabled_ || !c.awoken_) continue;
        if (pass == 0) {
          if (!c.started_) {
            c.started_ = true;
            c.start();
          }
        } else if (c.started_ && o.activeInHierarchy()) {
          c.update();
        }
      }
    }
  }
}

void Engine::endOfFrame() {
  for (GameObject* o : lateDestroy_) destroy(*o);
  lateDestroy_.clear();

  if (pendingScene_ >= 0 && filesOf(pendingScene_) == FilesState::Ready) {
    const int index = pendingScene_;
    pendingScene_ = -1;
    // The frame about to be drawn is the new scene's first: its components start now, so it is
    // drawn as they set it up (one device shown, stains not yet foamed), not as the file lays it out.
    if (sceneError_.empty() && enterScene(index, &sceneError_)) runComponents(/*updates=*/false);
  }

  // Everything still pointing at destroyed things lets go before the memory goes.
  physics_->forgetDestroyed();
  tweens_->forgetDestroyed();
  hashTweens_->forgetDestroyed();
  scheduler_->forgetDestroyed();

  if (!reclaimDue_) return;
  reclaimDue_ = false;
  for (auto& up : objects_) {
    GameObject& o = *up;
    if (o.destroyed_) continue;
    auto& cs = o.components_;
    for (auto& c : cs)
      if (c->removed_) graveyard_.push_back(std::move(c));
    std::erase_if(cs, [](const std::unique_ptr<Component>& c) { return !c; });
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  graveyard_.clear();
}

void Engine::unloadScene() {
  // Every root goes as destroy() would take it, but the roots leave the list in one pass: erasing them
  // one by one made unloading grow with the square of the scene.
  const std::vector<GameObject*> roots(roots_);
  // The copy stays valid even if a handler destroys another root, because its memory is freed only
  // in endOfFrame().
  for (GameObject* r : roots)
    if (!r->keepAcrossLoads_) markDestroyed(*r);
  std::erase_if(roots_, [](const GameObject* r) { return r->destroyed_; });
  structureDirty_ = true;
}

}  // namespace eng
