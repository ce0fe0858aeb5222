// The objects that show the simulated ads: banners, full-screen cards and a native ad panel.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "platform/ads/SimulatedAdLayout.h"
#include "platform/ads/SimulatedAds.h"

namespace eng {

namespace {

// Sits on a view's root: when anyone destroys the view, its handle reads null from then on.
class SimulatedAdView : public Component {
  ENG_COMPONENT(SimulatedAdView)
 public:
  // Heap cell shared with the handle that watch returns. It holds the root's address and outlives
  // this component for as long as a handle refers to it.
  std::shared_ptr<GameObject*> slot;
  // A banner's place, kept so that it follows the screen's edges when the window changes shape.
  GameObject* face = nullptr;
  AdPosition position = AdPosition::Top;
  // Size in design units. For a strip, layout rewrites x from the screen width, so only y stays as
  // given.
  Vec2 box{0.f};
  bool strip = false;
  // A card's close button, which keeps to the top right corner.
  GameObject* close = nullptr;
  void onDestroy() override {
    if (slot) *slot = nullptr;
  }
};

ENG_REFLECT(SimulatedAdView) {}

// Component and handle share one cell, so the null written in onDestroy reaches each copy of the
// handle. The component is also where layout looks for the face and close button.
AdViewHandle watch(GameObject& root) {
  auto& v = root.addComponent<SimulatedAdView>();
  v.slot = std::make_shared<GameObject*>(&root);
  return {v.slot};
}

constexpr Color kInk{0.17f, 0.18f, 0.26f, 1.f};
constexpr Color kMuted{0.42f, 0.44f, 0.52f, 1.f};

// `at` is relative to the parent. Below a root placed by layout it is in design units, because the
// root carries the camera's position and scale.
GameObject& child(Engine& e, GameObject& parent, std::string name, Vec2 at) {
  GameObject& o = e.createObject(std::move(name), &parent.transform);
  o.transform.localPosition = Vec3(at, 0.f);
  return o;
}

SpriteRenderer& sprite(GameObject& o, std::string path, int order) {
  auto& s = o.addComponent<SpriteRenderer>();
  s.sprite = std::move(path);
  s.sortingOrder = order;
  return s;
}

SpriteRenderer& slicedSprite(GameObject& o, std::string path, Vec2 size, int order) {
  auto& s = sprite(o, std::move(path), order);
  s.drawMode = DrawMode::Sliced;
  s.size = size;
  return s;
}

Text& text(GameObject& o, std::string words, float fontSize, int order, Color color = kInk, bool bold = false) {
  auto& t = o.addComponent<Text>();
  t.text = std::move(words);
  t.fontSize = fontSize;
  t.sortingOrder = order;
  t.color = color;
  t.bold = bold;
  return t;
}

// Centre of a box that touches the named edges from inside. With half {5, 3.2} and box {2, 1},
// TopRight gives {5 - 1, 3.2 - 0.5} = {4, 2.7}.
Vec2 anchor(AdPosition p, Vec2 box, Vec2 half) {
  const float left = -half.x + box.x / 2, right = half.x - box.x / 2;
  const float top = half.y - box.y / 2, bottom = -half.y + box.y / 2;
  switch (p) {
    case AdPosition::Top: return {0.f, top};
    case AdPosition::Bottom: return {0.f, bottom};
    case AdPosition::TopLeft: return {left, top};
    case AdPosition::TopRight: return {right, top};
    case AdPosition::BottomLeft: return {left, bottom};
    case AdPosition::BottomRight: return {right, bottom};
    case AdPosition::Center: return {0.f, 0.f};
  }
  // Reached only by a value outside the enum; it falls back to the centre.
  return {0.f, 0.f};
}

// World units per design unit: an orthographicSize of 6.4 gives 2.
float adViewScale(const Camera& c) { return c.orthographicSize / adlayout::kHalfHeight; }

}  // namespace

// Everything is recomputed from the camera and screen, with nothing accumulated, so it can be
// called again after either changes. A root without a SimulatedAdView still gets its position and
// scale.
void SimulatedAds::layout(GameObject& root) const {
  const Camera& cam = engine_.camera();
  const float s = adViewScale(cam);
  root.transform.localPosition = Vec3(cam.position.x, cam.position.y, 0.f);
  root.transform.localScale = Vec3(s, s, 1.f);
  auto* view = root.getComponent<SimulatedAdView>();
  if (!view) return;
  const Vec2 half = designHalf();
  if (view->face) {
    if (view->strip) {
      view->box.x = 2 * half.x;
      // The sprite keeps its own copy of the size, so it has to be updated along with box or the
      // strip would keep its old width.
      if (auto* r = view->face->getComponent<SpriteRenderer>()) r->size = view->box;
    }
    view->face->transform.localPosition = Vec3(anchor(view->position, view->box, half), 0.f);
  }
  if (view->close) view->close->transform.localPosition = Vec3(adlayout::closeButtonAt(half), 0.f);
}

// Dividing by the scale takes the camera's zoom out: a visible half height of 6.4 at scale 2 is
// 3.2 design units.
Vec2 SimulatedAds::designHalf() const {
  const Camera& cam = engine_.camera();
  return cam.visibleHalfSize(engine_.screen()) / adViewScale(cam);
}

// Inverse of the root transform set in layout: subtract the camera position, then divide by the
// scale.
Vec2 SimulatedAds::toDesign(Vec2 screen) const {
  const Camera& cam = engine_.camera();
  const Vec3 w = cam.screenToWorld(Vec3(screen, 0.f), engine_.screen());
  return (Vec2(w) - Vec2(cam.position)) / adViewScale(cam);
}

// Goes the opposite way to toDesign, from the same closeButtonAt that layout uses, so the reported
// point matches the drawn button. With half {5, 3.2} the button is at {4.4, 2.06} before scaling.
std::optional<Vec2> SimulatedAds::closeButtonScreenPosition() const {
  if (!closeButtonShown()) return std::nullopt;
  const Camera& cam = engine_.camera();
  const Vec2 w = Vec2(cam.position) + adlayout::closeButtonAt(designHalf()) * adViewScale(cam);
  return cam.worldToScreen(Vec3(w, 0.f), engine_.screen());
}

AdViewHandle SimulatedAds::makeBannerView(AdSize size, AdPosition position, bool visible) {
  const bool strip = size == AdSize::SmartBanner;
  const Vec2 half = designHalf();
  const Vec2 box = strip ? Vec2(2 * half.x, adlayout::kBannerHeight) : Vec2(2.0f, 1.667f);
  const int order = adlayout::kBannerOrder;
  // Every name starts with "TestAd": kept objects are found first, so they must not shadow the game's.
  const std::string name = strip ? "TestAd Banner" : "TestAd Medium Rectangle";
  GameObject& root = engine_.createObject(name);
  engine_.keepAcrossLoads(root);
  // Must come before the getComponent below, since watch is what adds the component.
  AdViewHandle h = watch(root);
  GameObject& face = child(engine_, root, name + " Face", anchor(position, box, half));
  auto* view = root.getComponent<SimulatedAdView>();
  view->face = &face, view->position = position, view->box = box, view->strip = strip;
  slicedSprite(face, "ui/panel", box, order);
  if (strip) {
    text(child(engine_, face, name + " Label", {0.f, -0.02f}), "Test ad  |  adaptive banner", 0.26f, order + 1, kInk, true);
  } else {
    text(child(engine_, face, name + " Label", {0.f, 0.25f}), "Test ad", 0.34f, order + 1, kInk, true);
    text(child(engine_, face, name + " Size", {0.f, -0.25f}), "300 x 250", 0.22f, order + 1, kMuted);
  }
  // A hidden banner is still built and laid out, so it already has its place when it is activated
  // later.
  root.setActive(visible);
  layout(root);
  return h;
}

void SimulatedAds::openCard(CardKind kind, std::string adUnitId, CardEvents events) {
  // Layers run from the shade at 1100 to the close icon at 1104, which puts the whole card above a
  // banner's 1000 and 1001.
  const int order = adlayout::kCardOrder;
  const bool rewarded = kind == CardKind::Rewarded || kind == CardKind::RewardedInterstitial;
  const char* what = kind == CardKind::Interstitial           ? "Interstitial"
                     : kind == CardKind::Rewarded             ? "Rewarded video"
                     : kind == CardKind::RewardedInterstitial ? "Rewarded interstitial"
                                                              : "App open ad";
  GameObject& root = engine_.createObject("TestAd Card");
  engine_.keepAcrossLoads(root);
  // adUnitId is copied, not moved, because the label and the note below still use it.
  Card c{kind, adUnitId, std::move(events), watch(root), {}, nullptr, now(), now(), -1, false};
  // The shade is drawn wide and tall enough for every screen shape the picture fills.
  GameObject& shade = child(engine_, root, "TestAd Card Shade", {0.f, 0.f});
  sprite(shade, "ui/shade", order);
  sprite(child(engine_, root, "TestAd Card Panel", {0.f, 0.f}), "ui/panel", order + 1);
  text(child(engine_, root, "TestAd Card Title", {0.f, 1.0f}), "Test ad", 0.6f, order + 2, kInk, true);
  text(child(engine_, root, "TestAd Card Kind", {0.f, 0.2f}), what, 0.36f, order + 2);
  text(child(engine_, root, "TestAd Card Unit", {0.f, -0.4f}), adUnitId, 0.18f, order + 2, kMuted);
  // Rewarded kinds get a countdown text and a reward time; the others get a close time instead.
  // Both are measured from now().
  if (rewarded) {
    c.countdown = &text(child(engine_, root, "TestAd Card Countdown", {0.f, -1.1f}), "", 0.4f, order + 2, kInk, true);
    c.rewardAt = now() + settings_.rewardAfter;
  } else {
    c.closeAt = now() + settings_.closeButtonAfter;
  }
  GameObject& close = child(engine_, root, "TestAd Card Close", adlayout::closeButtonAt(designHalf()));
  root.getComponent<SimulatedAdView>()->close = &close;
  // layout changes only the button's position, so this scale survives. It also shrinks the icon
  // and its offset, 0.03 becoming 0.021.
  close.transform.localScale = Vec3(0.7f, 0.7f, 1.f);
  sprite(close, "ui/btn_round", order + 3);
  sprite(child(engine_, close, "TestAd Card Close Icon", {0.f, 0.03f}), "ui/icon_close", order + 4);
  // The button has its own handle, separate from the root's, so its destruction is noticed even if
  // the root remains.
  c.closeButton = watch(close);
  close.setActive(false);
  // Stored before the calls below, so that the shown handler already finds the new card in place.
  card_ = std::move(c);
  note(std::string("show ") + what + " " + adUnitId);
  refreshCard();
  layout(root);
  // Fired last, once the card is built and laid out; a card without a shown handler opens
  // silently.
  if (card_ && card_->events.shown) card_->events.shown();
}

// Unlike banners and cards, this panel gets no handle, is not kept across loads and does not
// follow the camera. Its place is fixed relative to the canvas: x from 1.3 to 4.7, y from -3.05 to
// -1.65.
NativeAdPanel createNativeAdPanel(Engine& e) {
  NativeAdPanel p;
  const int order = 900;  // under the banners, over the game
  p.canvas = &e.createObject("NativeAdCanvas");
  p.panel = &child(e, *p.canvas, "NativeAdPanel", {3.0f, -2.35f});
  slicedSprite(*p.panel, "ui/panel", {3.4f, 1.4f}, order);
  auto image = [&](const char* name, Vec2 at, Vec2 size) {
    auto& r = child(e, *p.panel, name, at).addComponent<RawImage>();
    r.size = size;
    r.sortingOrder = order + 1;
    return &r;
  };
  p.icon = image("AdIcon", {-1.15f, 0.f}, {0.9f, 0.9f});
  p.choices = image("AdChoices", {1.5f, 0.5f}, {0.24f, 0.24f});
  p.headline = &text(child(e, *p.panel, "AdHeadline", {0.4f, 0.38f}), "", 0.24f, order + 1, kInk, true);
  p.advertiser = &text(child(e, *p.panel, "AdAdvertiser", {0.4f, 0.05f}), "", 0.18f, order + 1, kMuted);
  GameObject& cta = child(e, *p.panel, "AdCallToAction", {0.4f, -0.4f});
  // The scale applies to the text on the same object too, so its font size of 0.4 shows as 0.2.
  cta.transform.localScale = Vec3(0.5f, 0.5f, 1.f);
  sprite(cta, "ui/btn_wide", order + 1);
  p.callToAction = &text(cta, "", 0.4f, order + 2, kWhite, true);
  // Only the panel is switched off; the canvas stays active, so activating the panel is enough to
  // show it.
  p.panel->setActive(false);
  return p;
}

}  // namespace eng
