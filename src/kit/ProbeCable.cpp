/*
 * Draws a cable from a jack on the meter to the end of this object, as a curved chain of sprites
 * in two layers, an outline under a coloured fill. The pieces are made once in start; update then
 * decides each frame whether the cable shows, fades it with the probe and lays the chain.
 * Remembered visibility, alpha and end points let a still frame skip most of that work.
 */
#include "kit/ProbeCable.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"

using eng::Vec2;
using eng::Vec3;

ENG_REFLECT(ProbeCable) {
  r.field("meter", &ProbeCable::meter);
  r.field("jack", &ProbeCable::jack);
  r.field("end", &ProbeCable::end);
  r.field("color", &ProbeCable::color);
  r.field("sag", &ProbeCable::sag);
  r.field("sortingOrder", &ProbeCable::sortingOrder);
  r.field("outlineWidth", &ProbeCable::outlineWidth);
  r.field("coreWidth", &ProbeCable::coreWidth);
}

namespace {

constexpr const char* kLead = "voltmeter/lead";
constexpr eng::Color kOutlineColour{0x2B / 255.f, 0x2D / 255.f, 0x42 / 255.f, 1.f};

}  // namespace

void ProbeCable::start() {
  eng::Engine& e = engine();
  auto piece = [&](const std::string& name, eng::Color c, int order) {
    eng::GameObject& o = e.createObject(name);
    auto& s = o.addComponent<eng::SpriteRenderer>();
    s.sprite = kLead;
    s.drawMode = eng::DrawMode::Sliced;
    s.color = c;
    s.sortingOrder = order;
    return eng::Ref<eng::SpriteRenderer>(s);
  };
  for (int i = 0; i < kSegments; ++i) {
    outline_.push_back(piece(gameObject().name + " lead", kOutlineColour, sortingOrder));
    fill_.push_back(piece(gameObject().name + " lead", color, sortingOrder + 1));
  }
  update();
}

void ProbeCable::update() {
  const eng::GameObject* m = meter.get();
  // The meter counts as open when its x scale is beyond a third, mirrored or not: -0.5 shows the
  // cable, 0.3 hides it.
  const bool open = m && m->activeInHierarchy() && std::abs(m->transform.localScale.x) > 1.f / 3;
  const auto* own = gameObject().getComponent<eng::SpriteRenderer>();
  const float alpha = own ? own->color.a : 1.f;
  show(open && alpha > 0.f);
  if (!open || alpha <= 0.f) return;
  if (alpha != alpha_) {
    alpha_ = alpha;
    // The fill multiplies its own alpha by the probe's, so 0.5 and 0.5 give 0.25; the outline
    // takes the probe's alone.
    for (auto* list : {&outline_, &fill_})
      for (const auto& piece : *list)
        if (auto* sprite = piece.get()) sprite->color.a = (list == &fill_ ? color.a : 1.f) * alpha;
  }
  // A quadratic curve from the jack to the cable's end, its middle pulled down by the sag.
  const Vec2 a(m->transform.transformPoint(jack));
  const Vec2 b(transform().transformPoint(end));
  // A changed sag or width alone is not picked up until an end moves or the cable reappears.
  if (laid_ && a == laidFrom_ && b == laidTo_) return;  // nothing moved: the chain lies as it is
  laid_ = true;
  laidFrom_ = a;
  laidTo_ = b;
  const float span = glm::length(b - a);
  // This is the control point, and the curve dips half as far: ends (0, 0) and (4, 0) with sag
  // 0.25 put it at (2, -1) and the curve's lowest point at (2, -0.5).
  const Vec2 mid = (a + b) * 0.5f - Vec2(0.f, sag * span);
  auto at = [&](float t) { return a * ((1 - t) * (1 - t)) + mid * (2 * (1 - t) * t) + b * (t * t); };
  const float z = transform().position().z;
  for (int i = 0; i < kSegments; ++i) {
    const Vec2 p = at(static_cast<float>(i) / kSegments), q = at(static_cast<float>(i + 1) / kSegments);
    const Vec2 d = q - p;
    const float length = glm::length(d);
    const float degrees = glm::degrees(std::atan2(d.y, d.x));
    auto lay = [&](eng::SpriteRenderer* s, float width) {
      if (!s) return;
      eng::Transform& t = s->transform();
      t.localPosition = Vec3((p + q) * 0.5f, z);
      t.setLocalEulerAngles(Vec3(0.f, 0.f, degrees));
      // Each piece overlaps the next by its width, so the joints stay round and closed.
      s->size = Vec2(length + width, width);
    };
    lay(outline_[static_cast<std::size_t>(i)].get(), outlineWidth);
    lay(fill_[static_cast<std::size_t>(i)].get(), coreWidth);
  }
}

// The pieces are separate objects, so disabling the probe alone would leave them on screen.
void ProbeCable::onDisable() { show(false); }

void ProbeCable::onDestroy() {
  // The pieces are objects of their own: they go with the probe, not at the end of the scene.
  for (auto* list : {&outline_, &fill_})
    for (const auto& s : *list)
      if (auto* sprite = s.get()) engine().destroy(sprite->gameObject());
}

// Update calls this every frame, so only a change touches the objects; it also clears laid_, which
// makes the next visible frame lay the chain anew.
void ProbeCable::show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  laid_ = false;
  for (auto* list : {&outline_, &fill_})
    for (const auto& s : *list)
      if (auto* sprite = s.get()) sprite->gameObject().setActive(on);
}
