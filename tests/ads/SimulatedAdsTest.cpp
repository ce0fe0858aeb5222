// The simulated SDK: callbacks only at the frame's ad pump (from any thread), scripted outcomes, network
// drops, real-time delays, and the full-screen cards that take all input.
#include <thread>

#include "AdsTestKit.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "platform/ads/SimulatedAdLayout.h"

using namespace eng;

namespace {

// ---- Delivery ----------------------------------------------------------------------------------------

using DeliveryTest = AdsTest;

// Exercises the simulated SDK directly, with no ad manager in the scene: ads are created from sim,
// given callbacks, loaded and shown, and the results are read from those callbacks, the engine's
// objects and the recorded loads. Posted work waits in a queue that runs during a frame, so a test
// sets things up, advances frames and only then looks. LoadTest reduces a load to a result string,
// CardTest puts a probe beneath the cards to count the input that gets through, and
// CloseButtonTest repeats a card over several window shapes. The callbacks capture locals or the
// fixture by reference, so these must outlive the frames that run them.
TEST_F(DeliveryTest, CallbacksPostedFromOtherThreadsRunOnTheMainThreadInTheNextFrame) {
  constexpr int kThreads = 4, kEach = 250;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        sim->post([&, t, i] {
          // No lock is needed: the callbacks run one after another on the main thread, and seen
          // got its four lists before a worker started.
          seen[static_cast<std::size_t>(t)].push_back(i);
          ranOn.push_back(std::this_thread::get_id());
        });
    });
  // Joining first means all 4 * 250 = 1000 callbacks are queued before the checks and the single
  // frame that has to run them.
  for (auto& w : workers) w.join();
  EXPECT_TRUE(ranOn.empty()) << "nothing runs outside the frame";
  EXPECT_EQ(sim->pendingCallbacks(), static_cast<std::size_t>(kThreads * kEach));

  e.frame(kFrame);
  ASSERT_EQ(ranOn.size(), static_cast<std::size_t>(kThreads * kEach));
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
  // The order between threads depends on how they were scheduled, so only the order within each
  // thread's own list is checked.
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end())) << "each thread's callbacks keep their order";
  }
}

TEST_F(DeliveryTest, CallbacksArriveAfterTheClocksAndBeforeTheGameUpdates) {
  // Raised from a worker while the game is between frames, like a native SDK callback.
  double deliveredAt = -1;
  // Both records start at -1, so a callback that is never delivered fails both checks.
  std::int64_t frameOfDelivery = -1;
  std::thread([&] {
    sim->post([&] {
      deliveredAt = e.time().realtimeSinceStartup;
      frameOfDelivery = e.time().frameCount;
    });
  }).join();
  const double before = e.time().realtimeSinceStartup;
  e.frame(kFrame);
  EXPECT_EQ(frameOfDelivery, 1);
  EXPECT_GT(deliveredAt, before) << "the clocks of the frame have advanced already";
}

TEST_F(DeliveryTest, ACallbackThatPostsAnotherLeavesItForTheNextFrame) {
  int runs = 0;
  // Held in a named std::function so that the body can post itself again. If the pump went on
  // until the queue was empty, the first frame would never end; taking only what was waiting gives
  // one run a frame, so three in three frames.
  std::function<void()> again = [&] {
    ++runs;
    sim->post(again);
  };
  sim->post(again);
  frames(3);
  EXPECT_EQ(runs, 3);
}

// ---- Loads -------------------------------------------------------------------------------------------

class LoadTest : public AdsTest {
 protected:
  // Loads one interstitial of `unit` and reports "loaded" or the error message once it completes.
  std::string loadOnce(const std::string& unit, double wait = 1) {
    // Stays "pending" if the wait ends before the load does, which lets a caller tell a slow load
    // from a failed one.
    std::string result = "pending";
    // Each call makes a new ad, so repeated calls for one unit are separate requests that take the
    // script's outcomes one by one.
    auto ad = sim->createInterstitial(unit);
    ad->onLoaded = [&] { result = "loaded"; };
    ad->onFailedToLoad = [&](const AdError& err) { result = err.message + " (" + std::to_string(err.code) + ")"; };
    ad->loadAd({});
    seconds(wait);
    return result;
  }
};

TEST_F(LoadTest, AScriptedUnitFailsTwiceAndThenFillsWhileOtherUnitsFollowTheMode) {
  // The first two loads of this unit take these outcomes in order, and the third finds the script
  // used up and follows the fill mode. The load of the other unit comes first and must not take an
  // entry.
  sim->script("u", {AdOutcome::fail("No fill."), AdOutcome::fail("Timeout.")});
  EXPECT_EQ(loadOnce("other"), "loaded");
  EXPECT_EQ(loadOnce("u"), "No fill. (3)");
  EXPECT_EQ(loadOnce("u"), "Timeout. (3)");
  EXPECT_EQ(loadOnce("u"), "loaded");
  EXPECT_EQ(sim->loadCount(AdFormat::Interstitial, "u"), 3);
}

TEST_F(LoadTest, ADropOfTheNetworkFailsTheLoadsUnderWay) {
  std::string result = "pending";
  auto ad = sim->createInterstitial("u");
  ad->onLoaded = [&] { result = "loaded"; };
  ad->onFailedToLoad = [&](const AdError& err) { result = err.message + " (" + std::to_string(err.code) + ")"; };
  ad->loadAd({});
  // Ends while the load is still under way. The drop must then fail it with code 2, which sets it
  // apart from the scripted failures and their code 3.
  seconds(0.3);
  setOffline(true);
  seconds(0.5);
  EXPECT_EQ(result, "Network error. (2)");
  EXPECT_FALSE(ad->isLoaded());
}

TEST_F(LoadTest, DelaysRunInRealTimeWhateverTheTimeScale) {
  e.time().timeScale = 0;
  sim->script("u", {AdOutcome::fill(2.0)});
  // This waits 1.9 * 60 + 1 = 115 frames, about 1.92 s, and so ends just before the scripted two
  // seconds although the time scale is zero.
  EXPECT_EQ(loadOnce("u", 1.9), "pending");
  seconds(0.2);
  EXPECT_EQ(sim->loadCount(AdFormat::Interstitial), 1);
  auto ad = sim->createInterstitial("v");
  ad->loadAd({});
  // The wait is the load time itself, and the extra frame that seconds adds carries it past the
  // moment of completion.
  seconds(sim->settings().loadSeconds);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(LoadTest, FillModesDecideUnscriptedLoads) {
  sim->settings().fill = FillMode::Fail;
  EXPECT_EQ(loadOnce("u"), "No fill. (3)");

  // Flaky fills some and fails some, the same way on every run.
  auto run = [] {
    // Each run has its own engine and simulator, so nothing carries over from the run before and
    // the fixture's Fail mode plays no part.
    Engine engine{{}};
    auto flaky = makeSimulatedAds(engine, "flaky");
    std::string outcomes;
    // Keeps the ads alive until the frames below have run; otherwise each would be released at the
    // end of its loop turn, with its load unfinished.
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 16; ++i) {
      ads.push_back(flaky->createInterstitial("u"));
      ads.back()->onLoaded = [&outcomes] { outcomes += 'F'; };
      ads.back()->onFailedToLoad = [&outcomes](const AdError&) { outcomes += '-'; };
      ads.back()->loadAd({});
    }
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    return outcomes;
  };
  const std::string first = run();
  // One character is added for each outcome, so a length of 16 accounts for all the loads.
  // Comparing the whole strings below then checks the order of fills and failures as well as their
  // number.
  ASSERT_EQ(first.size(), 16u);
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
  EXPECT_EQ(run(), first);
}

TEST_F(LoadTest, AnAdDestroyedWhileLoadingRaisesNothingAndShowsNothing) {
  auto banner = sim->createBanner("b", AdSize::SmartBanner, AdPosition::Top);
  bool loaded = false;
  banner->onLoaded = [&] { loaded = true; };
  banner->loadAd({});
  seconds(0.3);
  banner->destroy();
  // Runs well past the time at which the load would have completed, so a late event or a banner
  // appearing after destroy would be seen.
  seconds(1);
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(sim->visibleBanners().empty());
  EXPECT_EQ(e.find("TestAd Banner"), nullptr);
}

TEST_F(LoadTest, BannerViewsSurviveSceneLoadsAndHideAndShow) {
  auto banner = sim->createBanner("b", AdSize::SmartBanner, AdPosition::Top);
  banner->loadAd({});
  seconds(1);
  ASSERT_EQ(sim->visibleBanners().size(), 1u);
  e.enterSceneJson(nlohmann::json{{"objects", nlohmann::json::array()}}, "empty");
  ASSERT_EQ(sim->visibleBanners().size(), 1u);
  banner->hide();
  EXPECT_TRUE(sim->visibleBanners().empty());
  // A hidden view cannot be found by name, yet it still exists: show brings it back at once,
  // without another load.
  EXPECT_EQ(e.find("TestAd Banner"), nullptr);
  banner->show();
  EXPECT_NE(e.find("TestAd Banner"), nullptr);
}

// ---- Full-screen cards -------------------------------------------------------------------------------

// A game object under the card: counts the presses that reach it and the frames it keeps running.
class GameProbe : public Component {
  ENG_COMPONENT(GameProbe)
 public:
  int presses = 0, updates = 0, sawPointer = 0;
  void onPointerDown() override { ++presses; }
  void update() override {
    ++updates;
    // Adds one for each frame in which the game sees a held pointer. This catches input that is
    // read directly, which presses would miss because they come through the collider.
    sawPointer += engine().input().pointerHeld();
  }
};
ENG_REFLECT(GameProbe) {}

class CardTest : public AdsTest {
 protected:
  CardTest() {
    GameObject& button = e.createObject("GameButton");
    // The collider fills the view, so a tap anywhere on it counts as a press unless something
    // above takes it.
    button.addComponent<BoxCollider>().size = Vec3(9.6f, 6.4f, 0.2f);  // the whole view
    probe = &button.addComponent<GameProbe>();
  }
  // The callbacks capture the fixture and not the ad, so they stay valid after a test lets the ad
  // go. The counters add up over all the ads made here.
  std::shared_ptr<InterstitialAd> loadedInterstitial() {
    auto ad = sim->createInterstitial("i");
    ad->onOpened = [this] { ++opened; };
    ad->onClosed = [this] { ++closed; };
    ad->loadAd({});
    seconds(1);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }
  GameProbe* probe = nullptr;
  int opened = 0, closed = 0;
};

TEST_F(CardTest, TheInterstitialCardTakesAllInputWhileTheGameRunsOnBeneath) {
  auto ad = loadedInterstitial();
  tapWorld({0.f, 0.f});
  ASSERT_EQ(probe->presses, 1) << "without a card the game gets its tap";

  ad->show();
  frames(1);
  ASSERT_TRUE(sim->fullScreenShowing());
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(ad->isLoaded()) << "an ad is shown once";
  EXPECT_FALSE(sim->closeButtonShown()) << "the close button waits a second";
  // Taken after the card is up, because the tap before it has already raised the pointer count.
  // Only the changes from here on matter.
  const int updates = probe->updates;
  const int seen = probe->sawPointer;
  tapWorld({0.f, 0.f});
  tapWorld(adlayout::closeButtonAt({4.8f, adlayout::kHalfHeight}));  // where the close button will be, before it is there
  // The card has now been up for 1 + 4 + 31 = 36 frames, about 0.6 s, so the button is still
  // missing. The next wait adds 37 and passes the 60 frames that make a second.
  seconds(0.5);
  EXPECT_TRUE(sim->fullScreenShowing());
  EXPECT_FALSE(sim->closeButtonShown());
  seconds(0.6);
  ASSERT_TRUE(sim->closeButtonShown());
  tapWorld({0.f, 0.f});
  EXPECT_EQ(probe->presses, 1) << "no tap reaches the game under the card";
  EXPECT_EQ(probe->sawPointer, seen) << "not even through the raw input";
  // From the snapshot on, the taps and waits come to 4 + 31 + 37 + 2 = 74 frames, so a probe
  // updated in each of them clears the margin of 60.
  EXPECT_GT(probe->updates, updates + 60) << "the game keeps running";
  EXPECT_EQ(closed, 0);

  tapClose();
  EXPECT_FALSE(sim->fullScreenShowing());
  EXPECT_EQ(e.find("TestAd Card"), nullptr);
  frames(1);
  EXPECT_EQ(closed, 1);
  tapWorld({0.f, 0.f});
  EXPECT_EQ(probe->presses, 2) << "the game has its input back";
}

// Every window shape: the close button lies inside the view and clear of the banner strip, the medium
// rectangle and the native ad panel, which may all be up while a card shows.
struct Shape {
  const char* name;
  float aspect;    // the camera's
  Screen screen;   // the view and the picture's margins around it
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class CloseButtonTest : public CardTest, public testing::WithParamInterface<Shape> {};

TEST_P(CloseButtonTest, SitsInsideTheScreenClearOfTheOtherAdViews) {
  const float aspect = GetParam().aspect;
  // The shape is set before any view is created, so the banners, the panel and the card are all
  // laid out for it.
  e.camera().aspect = aspect;
  e.screen() = GetParam().screen;
  auto strip = sim->createBanner("b", AdSize::SmartBanner, AdPosition::Top);
  auto rectangle = sim->createBanner("m", AdSize::MediumRectangle, AdPosition::BottomLeft);
  strip->loadAd({});
  rectangle->loadAd({});
  NativeAdPanel native = createNativeAdPanel(e);
  native.panel->setActive(true);
  auto ad = loadedInterstitial();
  ad->show();
  seconds(1.2f);
  ASSERT_TRUE(sim->closeButtonShown());

  struct Box {
    Vec2 lo, hi;
  };
  // Builds a box from the object's centre and its sprite's full size. A missing object is recorded
  // as a failure and gives an empty box, so the test goes on without reading through a null
  // pointer.
  auto boxOf = [&](const char* name) {
    GameObject* o = e.find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return Box{};
    const Vec2 c(o->transform.position()), half = o->getComponent<SpriteRenderer>()->size * 0.5f;
    return Box{c - half, c + half};
  };
  const Screen& s = GetParam().screen;
  // The margins widen the camera's own view in proportion. For Phone19by9 the width grows from
  // 1620 to 1620 + 2 * 360 = 2340, so the half width is about 1.44 times the camera's, while the
  // height is unchanged.
  const Vec2 view = Vec2(adlayout::kHalfHeight * aspect, adlayout::kHalfHeight) *
                    Vec2(static_cast<float>(s.width + 2 * s.marginX) / static_cast<float>(s.width),
                         static_cast<float>(s.height + 2 * s.marginY) / static_cast<float>(s.height));
  const Vec2 close = adlayout::closeButtonAt(view);
  const Box button{close - Vec2(adlayout::kCloseHalf), close + Vec2(adlayout::kCloseHalf)};
  EXPECT_NEAR(e.find("TestAd Card Close")->transform.position().x, close.x, 1e-4f) << "at the screen's right edge";
  EXPECT_TRUE(button.lo.x >= -view.x && button.lo.y >= -view.y && button.hi.x <= view.x && button.hi.y <= view.y);
  for (const char* other : {"TestAd Banner Face", "TestAd Medium Rectangle Face", "NativeAdPanel"}) {
    const Box b = boxOf(other);
    // Two upright boxes are apart as soon as one axis separates them, so one true comparison is
    // enough. Touching edges count as apart.
    const bool apart = button.hi.x <= b.lo.x || b.hi.x <= button.lo.x || button.hi.y <= b.lo.y || b.hi.y <= button.lo.y;
    EXPECT_TRUE(apart) << other;
  }
  tapClose();
  EXPECT_FALSE(sim->fullScreenShowing()) << "and it still closes the card";
}

// The first four rows change the camera's aspect. The last three keep a picture of about 3:2 and
// put margins at its sides or above and below it, where the close button has to follow the
// screen's edge and not the picture's.
INSTANTIATE_TEST_SUITE_P(WindowShapes, CloseButtonTest,
                         testing::Values(Shape{"View4by3", 4.f / 3, {1200, 900}}, Shape{"View3by2", 1.5f, {1200, 800}},
                                         Shape{"View16by9", 16.f / 9, {1600, 900}}, Shape{"View2by1", 2.f, {1600, 800}},
                                         Shape{"Phone19by9", 1.5f, {1620, 1080, 360, 0}},
                                         Shape{"Wide21by9", 1.5f, {1620, 1080, 470, 0}},
                                         Shape{"Tablet4by3", 1.5f, {1600, 1067, 0, 67}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTest, APressThatStartsOffTheCloseButtonDoesNotCloseAndBackClosesOnceItIsShown) {
  auto ad = loadedInterstitial();
  ad->show();
  frames(1);
  e.input().setBack(true);
  e.frame(kFrame);
  e.input().setBack(false);
  e.frame(kFrame);
  EXPECT_TRUE(sim->fullScreenShowing()) << "back does nothing before the close button shows";
  seconds(1);
  const Vec2 close = *sim->closeButtonScreenPosition();
  // The press begins away from the button and only then slides onto it. Where the press started
  // decides, so letting go over the button must leave the card open.
  e.input().setPointer({100.f, 100.f}, true);
  e.frame(kFrame);
  e.input().setPointer(close, true);  // slides onto the button and lets go there
  e.frame(kFrame);
  e.input().setPointer(close, false);
  e.frame(kFrame);
  EXPECT_TRUE(sim->fullScreenShowing());
  e.input().setBack(true);
  e.frame(kFrame);
  EXPECT_FALSE(sim->fullScreenShowing());
  EXPECT_EQ(closed, 1);
}

TEST_F(CardTest, OnlyOneCardAtATimeAndAShowThatFailsNeverAppears) {
  auto first = loadedInterstitial();
  auto rewarded = sim->createRewarded("r");
  std::string failure;
  rewarded->onFailedToShow = [&](const AdError& err) { failure = err.message; };
  rewarded->loadAd({});
  seconds(1);
  // Both ads are loaded by now, so the rewarded one can only be refused because this card is
  // already up.
  first->show();
  frames(1);
  rewarded->show();
  frames(2);
  EXPECT_EQ(failure, "Another full-screen ad is already showing.");

  seconds(1);
  tapClose();
  sim->script("r", {AdOutcome::showFails("No presentation.")});
  rewarded = sim->createRewarded("r");
  // The failure handler belongs to the ad object, so the newly created ad needs its own. The
  // script is set before its load, since one outcome covers both loading and showing.
  rewarded->onFailedToShow = [&](const AdError& err) { failure = err.message; };
  rewarded->loadAd({});
  seconds(1);
  rewarded->show();
  frames(2);
  EXPECT_EQ(failure, "No presentation.");
  EXPECT_FALSE(sim->fullScreenShowing());
}

TEST_F(CardTest, TheRewardedCardCountsDownAndGrantsTheRewardAtTheEnd) {
  auto ad = sim->createRewarded("r");
  int rewards = 0, closes = 0;
  // Counts only rewards with a positive amount, so an empty reward would leave the total at 0.
  ad->onRewardEarned = [&](const AdReward& r) { rewards += r.amount > 0; };
  ad->onClosed = [&] { ++closes; };
  ad->loadAd({});
  seconds(1);
  ad->show();
  frames(1);
  EXPECT_TRUE(sim->closeButtonShown()) << "a rewarded ad may be closed early";
  Text* countdown = e.find("TestAd Card Countdown")->getComponent<Text>();
  EXPECT_EQ(countdown->text, "Reward in 5");
  // About 3.1 of the five seconds have passed, and the 1.9 that remain are shown rounded up as 2.
  // The next wait brings the total to about 5.15 s, past the end.
  seconds(3.1);
  EXPECT_EQ(countdown->text, "Reward in 2");
  seconds(2.0);
  EXPECT_EQ(countdown->text, "Reward earned");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 0) << "it waits for the player to close it";
  tapClose();
  frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 1);
}

TEST_F(CardTest, AutoCloseEndsACardByItself) {
  // The limit is counted in seconds on screen: the first wait stops at about 2.9 s with the card
  // still up, and the second passes three. The close is reported just as if the player had tapped.
  sim->settings().autoCloseAfter = 3;
  auto ad = loadedInterstitial();
  ad->show();
  seconds(2.9);
  EXPECT_TRUE(sim->fullScreenShowing());
  seconds(0.2);
  EXPECT_FALSE(sim->fullScreenShowing());
  EXPECT_EQ(closed, 1);
}

TEST_F(CardTest, AnAdReleasedWhileOnScreenStillReportsItsClose) {
  auto ad = loadedInterstitial();
  ad->show();
  frames(1);
  ad->destroy();
  // Gives up the test's own reference after destroy. The card on screen must not depend on it: it
  // still offers its close button and delivers onClosed, whose lambda needs only the fixture.
  ad.reset();
  seconds(1);
  tapClose();
  frames(1);
  EXPECT_EQ(closed, 1);
}

}  // namespace
