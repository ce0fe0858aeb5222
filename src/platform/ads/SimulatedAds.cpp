/*
 * Plays the ad SDK with timers, one callback queue and ordinary engine objects. Ads ask the SDK
 * for a load or a show, which becomes a timer; pump() runs the timers that are due, refreshes the
 * card on screen, delivers the queued events and then lays out the views. Ads hold the SDK weakly
 * and the SDK holds banners weakly, while a pending or open full-screen card keeps its ad alive
 * through its event closures. One card can be up at a time, and capture() keeps input from the
 * game while it is. Everything here except post() belongs on the main thread, and
 * makeSimulatedAds() wires pump() and capture() into the engine.
 */
#include "platform/ads/SimulatedAds.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UI.h"
#include "platform/ads/SimulatedAdLayout.h"

namespace eng {

const char* adFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded interstitial";
    case AdFormat::AppOpen: return "app open";
    case AdFormat::Native: return "native";
  }
  // Reached only by a value outside the enum. With no default label, a compiler can warn when a
  // new format lacks a case.
  return "?";
}

namespace {

AdError loadError(const AdOutcome& o) { return {o.errorCode, o.message}; }

// Posts an ad's event; it is dropped if the ad was destroyed before delivery.
template <class Ad, class Call>
void emit(MainThreadQueue& q, const std::shared_ptr<Ad>& ad, Call call) {
  // The queued closure holds the ad weakly, so a waiting event does not prolong its life.
  // destroyed_ is tested at delivery, not at posting: an ad destroyed by an earlier callback of
  // the same pump gets nothing more.
  std::weak_ptr<Ad> w = ad;
  q.post([w, call] {
    auto a = w.lock();
    if (a && !a->destroyed_) call(*a);
  });
}

}  // namespace

// What every simulated ad holds, and the load request they share. The SDK is held weakly: the game may
// keep an ad longer than the SDK lives.
template <class Self>
class SimAd : public std::enable_shared_from_this<Self> {
 public:
  SimAd(std::weak_ptr<SimulatedAds> sdk, std::string unit) : sdk_(std::move(sdk)), unit_(std::move(unit)) {}

  // Set by destroy() in the derived ads and not cleared again. Loads under way and events posted
  // through emit() read it when they complete, so destroying an ad needs no cancelling of timers.
  bool destroyed_ = false;

 protected:
  // Asks for a load of this ad's unit. A failure posts onFailedToLoad; a fill goes to
  // `filled(sdk, ad, outcome)`. Nothing comes of it once the ad is destroyed or the SDK is gone.
  template <class Filled>
  void requestLoad(AdFormat format, Filled filled) {
    auto sdk = sdk_.lock();
    if (!sdk || destroyed_) return;
    std::weak_ptr<Self> self = this->weak_from_this();
    // The timer holds only a weak reference, so dropping the ad abandons its load. The filled step
    // runs straight from the timer and updates the ad's state before its event is delivered; a
    // handler that asks isLoaded() therefore gets the new answer. Anything but Fail counts as
    // filled, ShowFails included.
    sdk->requestLoad(format, unit_, [self, filled](const AdOutcome& o) {
      auto a = self.lock();
      auto sdk = a ? a->sdk_.lock() : nullptr;
      if (!sdk || a->destroyed_) return;
      if (o.kind == AdOutcome::Kind::Fail) {
        const AdError err = loadError(o);
        emit(sdk->queue_, a, [err](Self& x) {
          // The handler is copied before the call, so it may replace or clear the ad's handler
          // while it runs.
          if (auto h = x.onFailedToLoad) h(err);
        });
        return;
      }
      filled(*sdk, a, o);
    });
  }

  std::weak_ptr<SimulatedAds> sdk_;
  std::string unit_;
};

// ---- Banner ----------------------------------------------------------------------------------------

class SimBanner : public BannerView, public SimAd<SimBanner> {
 public:
  SimBanner(std::weak_ptr<SimulatedAds> sdk, std::string unit, AdSize size, AdPosition position)
      : SimAd(std::move(sdk), std::move(unit)), size_(size), position_(position) {}

  void loadAd(const AdRequest&) override {
    requestLoad(AdFormat::Banner, [](SimulatedAds& sdk, const std::shared_ptr<SimBanner>& b, const AdOutcome&) {
      b->loaded_ = true;
      // A reload keeps the view it already has. A new one is built on the first fill, or when the
      // old object was destroyed by someone else and the handle reads null.
      if (!b->view_.get()) b->view_ = sdk.makeBannerView(b->size_, b->position_, b->shown_);
      b->apply();
      emit(sdk.queue_, b, [](SimBanner& x) {
        if (auto h = x.onLoaded) h();
      });
    });
  }
  void show() override {
    shown_ = true;
    apply();
  }
  // Works before the load completes too: shown_ is remembered, and the view is then created
  // hidden.
  void hide() override {
    shown_ = false;
    apply();
  }
  void destroy() override {
    destroyed_ = true;
    // Goes through the object's own engine rather than the SDK, so the strip is removed even when
    // the SDK is already gone.
    if (GameObject* o = view_.get()) o->engine().destroy(*o);
  }
  bool visible() const { return !destroyed_ && loaded_ && shown_ && view_.get(); }
  GameObject* view() const { return view_.get(); }

 private:
  // The one place that turns the flags into the view's active state. Code that changes shown_ or
  // loaded_ has to call it afterwards; without a view it does nothing and the flags wait for one.
  void apply() {
    if (GameObject* o = view_.get()) o->setActive(shown_ && loaded_ && !destroyed_);
  }
  AdSize size_;
  AdPosition position_;
  AdViewHandle view_;
  bool loaded_ = false;
  bool shown_ = true;  // a banner shows itself once loaded unless it was hidden
};

// ---- Full-screen ads -------------------------------------------------------------------------------

// Loaded-once, shown-once state shared by the full-screen formats.
struct FullScreenState {
  bool loaded = false;
  bool consumed = false;  // shown (or tried)
  AdOutcome outcome;
};

// Each load is good for one show. The state goes from loaded to consumed, and only loadOnce()
// resets it; formats that arrive through a load callback skip loadOnce() and start out loaded, so
// they get one show in their lifetime.
template <class Self>
class SimFullScreenAd : public SimAd<Self> {
 public:
  using SimAd<Self>::SimAd;
  // The formats that arrive through their load callback come loaded.
  SimFullScreenAd(std::weak_ptr<SimulatedAds> sdk, std::string unit, AdOutcome outcome)
      : SimAd<Self>(std::move(sdk), std::move(unit)) {
    state_.loaded = true;
    state_.outcome = std::move(outcome);
  }

 protected:
  bool live() const { return !this->sdk_.expired() && !this->destroyed_; }
  bool ready() const { return live() && state_.loaded && !state_.consumed; }

  // A new load forgets the last ad, shown or not.
  void loadOnce(AdFormat format) {
    if (!live()) return;
    // Cleared at the request, not at completion: the ad is not ready while the load is under way,
    // and stays that way if the load fails. A card already on screen is unaffected, as present()
    // took its own copy of the outcome.
    state_ = {};
    this->requestLoad(format, [](SimulatedAds& sdk, const std::shared_ptr<Self>& a, const AdOutcome& o) {
      a->state_.loaded = true;
      a->state_.outcome = o;
      emit(sdk.queue_, a, [](Self& x) {
        if (auto h = x.onLoaded) h();
      });
    });
  }

  // For the formats that come loaded: true the first time; later shows are refused through their
  // onFailedToPresent.
  bool firstShow(SimulatedAds& s, const std::shared_ptr<Self>& self) {
    if (state_.consumed || this->destroyed_) {
      // Posts directly and holds the ad, unlike emit(), so the refusal is reported even for an ad
      // that has been destroyed.
      s.post([self] { if (auto h = self->onFailedToPresent) h(AdError{0, "The ad has already been shown."}); });
      return false;
    }
    state_.consumed = true;
    return true;
  }

  FullScreenState state_;
};

class SimInterstitial : public InterstitialAd, public SimFullScreenAd<SimInterstitial> {
 public:
  SimInterstitial(std::weak_ptr<SimulatedAds> sdk, std::string unit)
      : SimFullScreenAd(std::move(sdk), std::move(unit)) {}

  void loadAd(const AdRequest&) override { loadOnce(AdFormat::Interstitial); }
  bool isLoaded() const override { return ready(); }
  void show() override {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    // Showing too early, twice or after destroy() is only logged for this format; no event is
    // raised. SimRewarded reports the same case through onFailedToShow.
    if (!isLoaded()) {
      sdk->note("interstitial " + unit_ + " is not ready");
      return;
    }
    // Set before present(), which only schedules the card. A second show() in the same frame thus
    // finds the ad used up, and a show that fails uses it up as well.
    state_.consumed = true;
    auto self = shared_from_this();
    // A plain pointer is enough in the card's events, since they live in the SDK's own timers and
    // card. A shared pointer there would make the SDK own itself.
    SimulatedAds* s = sdk.get();
    // Events of an ad on screen hold it: they arrive even if the game destroyed it meanwhile.
    sdk->present(SimulatedAds::CardKind::Interstitial, unit_, state_.outcome,
                 {[s, self] { s->post([self] { if (auto h = self->onOpened) h(); }); },
                  [s, self](const AdError& e) {
                    s->note("interstitial " + self->unit_ + " failed to show: " + e.message);
                    s->post([self, e] { if (auto h = self->onFailedToShow) h(e); });
                  },
                  nullptr,
                  [s, self] { s->post([self] { if (auto h = self->onClosed) h(); }); }});
  }
  void destroy() override { destroyed_ = true; }
};

class SimRewarded : public RewardedAd, public SimFullScreenAd<SimRewarded> {
 public:
  SimRewarded(std::weak_ptr<SimulatedAds> sdk, std::string unit)
      : SimFullScreenAd(std::move(sdk), std::move(unit)) {}

  void loadAd(const AdRequest&) override { loadOnce(AdFormat::Rewarded); }
  bool isLoaded() const override { return ready(); }
  void show() override {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    auto self = shared_from_this();
    SimulatedAds* s = sdk.get();
    // A destroyed ad is not loaded either, so showing it also ends in onFailedToShow; the posted
    // closure keeps the ad alive until then.
    if (!isLoaded()) {
      s->post([self] { if (auto h = self->onFailedToShow) h(AdError{0, "The ad is not ready."}); });
      return;
    }
    state_.consumed = true;
    sdk->present(SimulatedAds::CardKind::Rewarded, unit_, state_.outcome,
                 {[s, self] { s->post([self] { if (auto h = self->onOpening) h(); }); },
                  [s, self](const AdError& e) { s->post([self, e] { if (auto h = self->onFailedToShow) h(e); }); },
                  [s, self] { s->post([self] { if (auto h = self->onRewardEarned) h(AdReward{"coins", 10}); }); },
                  [s, self] { s->post([self] { if (auto h = self->onClosed) h(); }); }});
  }
  void destroy() override { destroyed_ = true; }
};

class SimRewardedInterstitial : public RewardedInterstitialAd, public SimFullScreenAd<SimRewardedInterstitial> {
 public:
  using SimFullScreenAd::SimFullScreenAd;

  // The reward goes to the callback given to this call, not to a handler stored on the ad. It is
  // copied into the card's events and may be empty.
  void show(AdRewardEvent onReward) override {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    auto self = shared_from_this();
    SimulatedAds* s = sdk.get();
    if (!firstShow(*s, self)) return;
    sdk->present(SimulatedAds::CardKind::RewardedInterstitial, unit_, state_.outcome,
                 {[s, self] {
                    s->post([self] { if (auto h = self->onPresented) h(); });
                    s->post([self] { if (auto h = self->onPaid) h(AdValue{"USD", 1000}); });
                  },
                  [s, self](const AdError& e) { s->post([self, e] { if (auto h = self->onFailedToPresent) h(e); }); },
                  [s, onReward] { s->post([onReward] { if (onReward) onReward(AdReward{"coins", 10}); }); },
                  [s, self] { s->post([self] { if (auto h = self->onDismissed) h(); }); }});
  }
  void destroy() override { destroyed_ = true; }
};

class SimAppOpen : public AppOpenAd, public SimFullScreenAd<SimAppOpen> {
 public:
  using SimFullScreenAd::SimFullScreenAd;

  void show() override {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    auto self = shared_from_this();
    SimulatedAds* s = sdk.get();
    if (!firstShow(*s, self)) return;
    sdk->present(SimulatedAds::CardKind::AppOpen, unit_, state_.outcome,
                 {[s, self] {
                    s->post([self] { if (auto h = self->onPresented) h(); });
                    s->post([self] { if (auto h = self->onImpression) h(); });
                    s->post([self] { if (auto h = self->onPaid) h(AdValue{"USD", 1000}); });
                  },
                  [s, self](const AdError& e) { s->post([self, e] { if (auto h = self->onFailedToPresent) h(e); }); },
                  nullptr,
                  [s, self] { s->post([self] { if (auto h = self->onDismissed) h(); }); }});
  }
  void destroy() override { destroyed_ = true; }
};

// ---- Native ----------------------------------------------------------------------------------------

class SimNativeAd : public NativeAd {
 public:
  std::string iconTexture() const override { return "ui/star"; }
  std::string choicesLogoTexture() const override { return "ui/icon_privacy"; }
  std::string headline() const override { return "Test ad: Toolbox Deluxe"; }
  std::string callToAction() const override { return "Install"; }
  std::string advertiser() const override { return "Test advertiser"; }
  bool registerIconView(GameObject& o) override { return remember(o); }
  bool registerChoicesLogoView(GameObject& o) override { return remember(o); }
  bool registerHeadlineView(GameObject& o) override { return remember(o); }
  bool registerCallToActionView(GameObject& o) override { return remember(o); }
  bool registerAdvertiserView(GameObject& o) override { return remember(o); }

 private:
  // Keeps the object's id instead of its address, so nothing dangles once the object is destroyed.
  // Every registration is accepted, repeated ones too.
  bool remember(GameObject& o) {
    views_.push_back(o.id());
    return true;
  }
  std::vector<std::uint64_t> views_;
};

// A loader is never destroyed: it lives as long as its owner holds it.
class SimNativeLoader : public NativeAdLoader, public SimAd<SimNativeLoader> {
 public:
  using SimAd::SimAd;

  void loadAd(const AdRequest&) override {
    requestLoad(AdFormat::Native, [](SimulatedAds& sdk, const std::shared_ptr<SimNativeLoader>& l, const AdOutcome&) {
      // Each fill makes a new ad, owned by the queued closure until onLoaded receives it. If the
      // loader is dropped first or has no handler, the ad goes with the closure.
      auto ad = std::make_shared<SimNativeAd>();
      emit(sdk.queue_, l, [ad](SimNativeLoader& x) {
        if (auto h = x.onLoaded) h(ad);
      });
    });
  }
};

// ---- The SDK ---------------------------------------------------------------------------------------

SimulatedAds::SimulatedAds(Engine& engine, Settings settings)
    : engine_(engine), settings_(settings), random_(settings.seed) {}

// Touches nothing of the engine: it may be gone already (the engine owns this and goes first).
SimulatedAds::~SimulatedAds() = default;

double SimulatedAds::now() const { return engine_.time().realtimeSinceStartup; }

// Even a delay of zero or less does not run `fn` on the spot: it waits for a pump. With the
// default showSeconds of 0, show() returns first and the card opens in the next pump. `fn` may
// capture `this`, because the timers die with the SDK.
void SimulatedAds::after(double seconds, std::function<void()> fn) {
  timers_.push_back({now() + std::max(0.0, seconds), std::move(fn)});
}

void SimulatedAds::note(const std::string& what) { engine_.log().info("ads sim: " + what); }

void SimulatedAds::initialize(InitializationDone done) {
  ++initializeCalls_;
  note("initialize");
  // The fill mode plays no part here: initialisation succeeds in each mode, and every call gets
  // its own completion.
  after(settings_.initializeSeconds, [this, done] {
    post([done] {
      if (done) done(InitializationStatus{});
    });
  });
}

std::shared_ptr<BannerView> SimulatedAds::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
  auto b = std::make_shared<SimBanner>(weak_from_this(), std::move(adUnitId), size, position);
  // Entries whose banner the game has let go are dropped here, so the list does not grow with each
  // banner made. A destroyed banner the game still holds stays listed, which is why visible()
  // tests destroyed_.
  std::erase_if(banners_, [](const std::weak_ptr<SimBanner>& w) { return w.expired(); });
  banners_.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> SimulatedAds::createInterstitial(std::string adUnitId) {
  return std::make_shared<SimInterstitial>(weak_from_this(), std::move(adUnitId));
}

std::shared_ptr<RewardedAd> SimulatedAds::createRewarded(std::string adUnitId) {
  return std::make_shared<SimRewarded>(weak_from_this(), std::move(adUnitId));
}

// `done` gets either an ad and a null error, or a null ad and an error. The error lives inside the
// queued closure, so its pointer is good only during the call; a receiver that wants it later must
// copy it. The outcome travels with the ad, which is how a scripted ShowFails comes out at show
// time.
template <class Ad, class Done>
void SimulatedAds::loadAndHandOver(AdFormat format, std::string adUnitId, Done done) {
  std::weak_ptr<SimulatedAds> self = weak_from_this();
  requestLoad(format, adUnitId, [this, self, adUnitId, done](const AdOutcome& o) {
    if (o.kind == AdOutcome::Kind::Fail) {
      const AdError err = loadError(o);
      post([done, err] {
        if (done) done(nullptr, &err);
      });
      return;
    }
    auto ad = std::make_shared<Ad>(self, adUnitId, o);
    post([done, ad] {
      if (done) done(ad, nullptr);
    });
  });
}

void SimulatedAds::loadRewardedInterstitial(std::string adUnitId, const AdRequest&, RewardedInterstitialLoaded done) {
  loadAndHandOver<SimRewardedInterstitial>(AdFormat::RewardedInterstitial, std::move(adUnitId), std::move(done));
}

void SimulatedAds::loadAppOpen(std::string adUnitId, ScreenOrientation, const AdRequest&, AppOpenLoaded done) {
  loadAndHandOver<SimAppOpen>(AdFormat::AppOpen, std::move(adUnitId), std::move(done));
}

std::shared_ptr<NativeAdLoader> SimulatedAds::createNativeAdLoader(std::string adUnitId) {
  return std::make_shared<SimNativeLoader>(weak_from_this(), std::move(adUnitId));
}

// Adds to the outcomes still waiting for the unit instead of replacing them.
void SimulatedAds::script(const std::string& adUnitId, std::vector<AdOutcome> outcomes) {
  auto& q = scripts_[adUnitId];
  for (auto& o : outcomes) q.push_back(std::move(o));
}

// Scripted outcomes are used up first, one per load. The random generator is drawn from only for
// an unscripted load in Flaky mode, so scripting one unit takes no draws from the others'
// sequence.
AdOutcome SimulatedAds::decide(const std::string& adUnitId) {
  if (auto it = scripts_.find(adUnitId); it != scripts_.end() && !it->second.empty()) {
    AdOutcome o = std::move(it->second.front());
    it->second.pop_front();
    return o;
  }
  switch (settings_.fill) {
    case FillMode::Fill: return AdOutcome::fill();
    case FillMode::Fail: return AdOutcome::fail();
    case FillMode::Flaky: return std::bernoulli_distribution(0.5)(random_) ? AdOutcome::fill() : AdOutcome::fail();
  }
  return AdOutcome::fill();
}

void SimulatedAds::requestLoad(AdFormat format, const std::string& adUnitId,
                               std::function<void(const AdOutcome&)> done) {
  loads_.push_back({format, adUnitId, now()});
  note(std::string("load ") + adFormatName(format) + " " + adUnitId);
  // Decided at the request, so scripted outcomes follow the order of the load calls whatever their
  // latencies. With a fail of latency 2 and then a fill of latency 0.1, the first call still gets
  // the fail, although the second completes sooner.
  const AdOutcome o = decide(adUnitId);
  // A latency of 0 is kept and completes at the next pump; only a negative one, such as the
  // default -1, falls back to loadSeconds (0.6 unless changed).
  after(o.latency >= 0 ? o.latency : settings_.loadSeconds, [this, o, done] {
    // The network may have dropped while the request was under way.
    if (engine_.services().reachability == Reachability::NotReachable) {
      // Replaces whatever was decided, a scripted outcome included, and that outcome is not put
      // back. The code is set by hand because fail() leaves it at 3, no fill.
      AdOutcome offline = AdOutcome::fail("Network error.");
      offline.errorCode = 2;
      done(offline);
      return;
    }
    done(o);
  });
}

// Counts requests, so loads that failed or are still under way are included.
int SimulatedAds::loadCount(AdFormat format, std::string_view adUnitId) const {
  return static_cast<int>(std::count_if(loads_.begin(), loads_.end(), [&](const AdLoadRecord& r) {
    return r.format == format && (adUnitId.empty() || r.adUnitId == adUnitId);
  }));
}

std::vector<GameObject*> SimulatedAds::visibleBanners() const {
  std::vector<GameObject*> out;
  for (const auto& w : banners_)
    if (auto b = w.lock(); b && b->visible()) out.push_back(b->view());
  return out;
}

// Checks are made when the card is due, not when show() is called. If two ads are shown in one
// frame, both are scheduled; the first opens its card and the second is told that another ad is
// showing. `failed` is called without a test for empty, so each caller must supply it, while
// `rewarded` and `closed` may be null.
void SimulatedAds::present(CardKind kind, std::string adUnitId, const AdOutcome& outcome, CardEvents events) {
  after(settings_.showSeconds, [this, kind, adUnitId, outcome, events] {
    if (outcome.kind == AdOutcome::Kind::ShowFails) {
      note("show failed: " + outcome.message);
      events.failed(AdError{0, outcome.message});
      return;
    }
    if (card_) {
      events.failed(AdError{0, "Another full-screen ad is already showing."});
      return;
    }
    openCard(kind, adUnitId, events);
  });
}

void SimulatedAds::pump() {
  // 1. Work that is due, in the order it was started. Work started from here waits for the next pump.
  const double t = now();
  // Timers are sorted out before any of them runs, because their functions may call after() and so
  // append to timers_ during the loop. Within a pump they run by start, not by due time: one
  // started first and due at 1.0 runs before one due at 0.5 if both are found at 1.2.
  std::vector<Timer> due, later;
  for (auto& timer : timers_) (timer.due <= t + 1e-9 ? due : later).push_back(std::move(timer));
  timers_ = std::move(later);
  for (auto& timer : due) timer.fn();
  // 2. The card on screen: close button, countdown, reward.
  refreshCard();
  // 3. Every callback raised so far, on this (the main) thread.
  queue_.deliver();
  // 4. Views follow the camera.
  for (const auto& w : banners_)
    if (auto b = w.lock())
      if (GameObject* v = b->view()) layout(*v);
  if (card_)
    if (GameObject* root = card_->root.get()) layout(*root);
}

bool SimulatedAds::fullScreenShowing() const { return card_ && card_->root.get(); }

GameObject* SimulatedAds::fullScreenCard() const { return card_ ? card_->root.get() : nullptr; }

bool SimulatedAds::closeButtonShown() const {
  GameObject* b = card_ ? card_->closeButton.get() : nullptr;
  return b && b->activeInHierarchy();
}

bool SimulatedAds::capture(const Input& in) {
  // Edges come from the held state as this card saw it, so a press that began before the card showed
  // is not taken for a tap on it.
  const bool held = in.pointerHeld();
  const bool began = held && !wasHeld_;
  const bool ended = !held && wasHeld_;
  // Updated before the early return, so the pointer is followed with no card up as well. This
  // needs capture() to be called every frame.
  wasHeld_ = held;
  if (!fullScreenShowing()) {
    // Forgets a press on a card that went away by itself, so its release cannot close the next
    // card.
    pressOnClose_ = false;
    return false;
  }
  const bool closable = closeButtonShown();
  auto onClose = [&] {
    // Tested in design units, so the target scales with the view. For a half size of (4.8, 3.2)
    // the centre is x = 4.8 - 0.6 = 4.2 and y = 3.2 - 0.6 - 0.42 - 0.12 = 2.06, and the hit square
    // spans 3.78 to 4.62 by 1.64 to 2.48.
    const Vec2 d = toDesign(in.pointerPosition()) - adlayout::closeButtonAt(designHalf());
    return std::abs(d.x) <= adlayout::kCloseHalf && std::abs(d.y) <= adlayout::kCloseHalf;
  };
  // Both press and release must fall on a visible button. A press on its place before it appears
  // does not count, even if the button is there at the release; sliding off before letting go
  // cancels the tap.
  if (began) pressOnClose_ = closable && onClose();
  if (ended) {
    const bool tap = pressOnClose_ && closable && onClose();
    pressOnClose_ = false;
    if (tap) closeCard();
  } else if (closable && in.backDown()) {
    closeCard();
  }
  return true;  // the game sees nothing while a card is up (this frame included)
}

void SimulatedAds::closeCard() {
  if (!card_) return;
  Card c = std::move(*card_);
  // Moving out of an optional leaves it engaged, so the reset is what ends the card. It comes
  // before the objects are destroyed and `closed` is called, so neither step finds a card still
  // up.
  card_.reset();
  if (GameObject* root = c.root.get()) root->engine().destroy(*root);
  note("close " + c.adUnitId);
  if (c.events.closed) c.events.closed();
}

// Runs once per pump and compares absolute times, so a long frame delays a step but does not skip
// it. The 1e-9 absorbs rounding, so a step due exactly now is not put off by a frame.
void SimulatedAds::refreshCard() {
  if (!card_) return;
  // Comes before `countdown` is touched: unlike the two handles, that is a plain pointer and does
  // not turn null when its object goes.
  if (!card_->root.get()) {  // someone destroyed the card's objects: it counts as closed
    closeCard();
    return;
  }
  const double t = now();
  if (GameObject* b = card_->closeButton.get(); b && !b->activeSelf() && t + 1e-9 >= card_->closeAt) b->setActive(true);
  if (card_->rewardAt >= 0 && !card_->rewardGiven) {
    if (t + 1e-9 >= card_->rewardAt) {
      // Makes the reward a one-time event, since the condition above stays true in every later
      // pump. A card closed before this point raises no reward, as closeCard() does not grant one.
      card_->rewardGiven = true;
      if (card_->countdown) card_->countdown->text = "Reward earned";
      if (card_->events.rewarded) card_->events.rewarded();
    } else if (card_->countdown) {
      // Rounded up, so 4.2 seconds left reads "Reward in 5" and the last moments read 1, not 0.
      // Taking off 1e-9 first keeps a hair over 3 seconds from reading 4.
      card_->countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(card_->rewardAt - t - 1e-9)));
    }
  }
  // Comes last, so when the reward and the automatic close fall due in the same pump, the reward
  // is raised first.
  if (settings_.autoCloseAfter > 0 && t + 1e-9 >= card_->shownAt + settings_.autoCloseAfter) closeCard();
}

std::shared_ptr<SimulatedAds> makeSimulatedAds(Engine& engine, std::string_view mode) {
  SimulatedAds::Settings s;
  if (mode == "fail") {
    s.fill = FillMode::Fail;
  } else if (mode == "flaky") {
    s.fill = FillMode::Flaky;
  } else if (!mode.empty() && mode != "fill") {
    engine.log().warning("unknown ads mode \"" + std::string(mode) + "\", using fill");
  }
  // The SDK must be owned by a shared_ptr: the ads it creates get weak_from_this(), which would be
  // empty otherwise and leave them unable to load or show.
  auto sdk = std::make_shared<SimulatedAds>(engine, s);
  std::weak_ptr<SimulatedAds> w = sdk;
  // Hook and interceptor hold the SDK weakly, so they do not keep it alive; once it is gone the
  // hook does nothing and input passes straight on.
  engine.frameHooks.push_back([w] {
    if (auto sdk = w.lock()) sdk->pump();
  });
  // Chains to the interceptor installed before. The card comes first, so the earlier one sees
  // input only in frames the card does not take.
  auto previous = engine.inputInterceptor;
  engine.inputInterceptor = [w, previous](const Input& in) {
    if (auto sdk = w.lock(); sdk && sdk->capture(in)) return true;
    return previous ? previous(in) : false;
  };
  return sdk;
}

}  // namespace eng
