// The SDL2 desktop back end, driven in this process on a private Xvfb: what lands where on the
// screenshot (order, depth, y up, alpha, flips, 3D spin, slices, the fill around the view), how mouse, finger and keys
// reach the engine, sound channels, and a smoke run of the shared art. Without Xvfb the tests skip.
#ifdef REPAIRSHOP_HAS_DESKTOP
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "desktop/Pictures.h"
#include "desktop/XServer.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/MixerAudio.h"

using namespace eng;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using namespace testing_support;

// The default order of 1 puts a sprite above the backdrop, which has order 0, whatever their
// depths.
json sprite(const std::string& name, const std::string& image, std::array<float, 3> at, int order = 1) {
  return {{"name", name}, {"position", at}, {"sprite", {{"sprite", image}, {"sortingOrder", order}}}};
}

// The blue backdrop over the whole view (t/blue is 2 x 2 units).
json backdrop() {
  json b = sprite("backdrop", "t/blue", {0, 0, 5}, 0);
  // 2 x 4.8 = 9.6 and 2 x 3.2 = 6.4 units: exactly the 1200 x 800 view at 125 pixels per unit, so
  // a probe that hits no other sprite reads blue.
  b["scale"] = {4.8, 3.2, 1};
  return b;
}

struct DesktopTest : ::testing::Test {
  testing_support::XServer* x = &testing_support::sharedXServer();

  // The process id and the test's name keep test processes running side by side out of each
  // other's folders.
  fs::path dir = fs::temp_directory_path() / ("desktop-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Members are destroyed in reverse order, so declaring the engine before the back end gives the
  // same order as TearDown even without the resets there.
  std::unique_ptr<Engine> e;
  std::unique_ptr<Backend> b;

  void SetUp() override {
    // A skip here also skips the test body, but TearDown still runs; it copes, because both
    // pointers are then null and removing a folder that does not exist is no error.
    if (!x->ok()) GTEST_SKIP() << x->why();
    // A folder left by an earlier process with the same id would make the font copy below throw,
    // since fs::copy refuses to overwrite files by default.
    fs::remove_all(dir);
    fs::create_directories(dir / "sprites");
    fs::copy(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "fonts", dir / "fonts");
    writeImage(dir / "sprites/t/blue.png", 400, 400, kBlue);
    writeImage(dir / "sprites/t/red.png", 100, 100, kRed);
    writeImage(dir / "sprites/t/white.png", 100, 100, kWhitePx);
    // Left half red, right half green, so a horizontal flip can be told from the unflipped
    // picture.
    writeImage(dir / "sprites/t/halves.png", 200, 100, kRed, kGreen);
  }
  void TearDown() override {
    b.reset();  // the back end lets go of the engine first
    e.reset();
    fs::remove_all(dir);
  }

  void open(const json& objects, int width = 1200, int height = 800) {
    EngineConfig cfg;
    cfg.assets = dir;
    e = std::make_unique<Engine>(cfg);
    std::string error;
    ASSERT_TRUE(e->enterSceneJson({{"objects", objects}}, "test", 0, &error)) << error;
    b = makeDesktopBackend(*e, {width, height, false});
    ASSERT_TRUE(b) << (e->log().lines().empty() ? "" : e->log().lines().back().text);
  }
  void frame() {
    ASSERT_TRUE(b->pollInput(*e));
    e->frame(1.f / 60);
    b->present(*e);
  }
  Picture shoot(const std::string& name = "shot.png") {
    const fs::path file = dir / name;
    EXPECT_TRUE(b->screenshot(*e, file));
    return load(file);
  }
  void push(SDL_Event ev) { SDL_PushEvent(&ev); }
  void mouse(Uint32 type, int wx, int wy) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
      ev.motion.x = wx, ev.motion.y = wy;
    } else {
      ev.button.button = SDL_BUTTON_LEFT, ev.button.x = wx, ev.button.y = wy;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    push(ev);
  }
  void finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id, ev.tfinger.x = nx, ev.tfinger.y = ny;
    push(ev);
  }
  void window(Uint8 what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    push(ev);
  }
  void key(SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = k;
    ev.key.state = SDL_PRESSED;
    push(ev);
  }
};

TEST_F(DesktopTest, DrawsByOrderThenDepthThenSceneOrderWithYUpAlphaTintAndFlip) {
  json ghost = sprite("ghost", "t/white", {-3, -2, 0});
  // White at half alpha adds 127.5 to each channel and the blue below keeps half of its own, which
  // gives about 128, 128, 255.
  ghost["sprite"]["color"] = {1, 1, 1, 0.5};
  json tinted = sprite("tinted", "t/white", {0, -2, 0});
  tinted["sprite"]["color"] = {0, 1, 0, 1};
  // The sprite is 1 unit wide around x = 3, so the probes at 2.8 and 3.2 fall on either side of
  // its middle; unflipped, their colours would be swapped.
  json flipped = sprite("flipped", "t/halves", {3, -2, 0});
  flipped["sprite"]["flipX"] = true;
  json hidden = sprite("hidden", "t/red", {-1.5f, 1.5f, 0});
  hidden["active"] = false;
  json off = sprite("off", "t/red", {-1.5f, -0.5f, 0});
  off["sprite"]["enabled"] = false;
  // In the overlapping pairs the sprite that must win is red and the loser white, and the list is
  // arranged so that a weaker rule would give white: highOrderFar is both farther away and earlier
  // than lowOrderNear, and near comes earlier than far. For first and second only the place in the
  // list is left to decide.
  open(json::array({backdrop(),
                    sprite("upperLeft", "t/red", {-3, 2, 0}),
                    sprite("highOrderFar", "t/red", {1, 1, 5}, 2), sprite("lowOrderNear", "t/white", {1, 1, -5}, 1),
                    sprite("near", "t/red", {2.5f, 1, 0}), sprite("far", "t/white", {2.5f, 1, 3}),
                    sprite("first", "t/white", {-1, -1, 0}), sprite("second", "t/red", {-1, -1, 0}),
                    ghost, tinted, flipped, hidden, off}));
  frame();
  const Picture p = shoot();
  ASSERT_EQ(p.width, 1200);
  ASSERT_EQ(p.height, 800);
  struct Probe {
    const char* what;
    float x, y;
    RGB expected;
  };
  const Probe probes[] = {
      {"a sprite high on the screen shows high", -3, 2, kRed},
      {"... and not mirrored below", -3, -2.6f, kBlue},
      {"sorting order wins over depth", 1, 1, kRed},
      {"nearer the camera (smaller z) on top", 2.5f, 1, kRed},
      {"same order and depth: later in the scene on top", -1, -1, kRed},
      {"half alpha over blue", -3, -2, {128, 128, 255}},
      {"tint multiplies", 0, -2, kGreen},
      {"flipX shows the right half on the left", 2.8f, -2, kGreen},
      {"... and the left half on the right", 3.2f, -2, kRed},
      {"inactive objects draw nothing", -1.5f, 1.5f, kBlue},
      {"disabled renderers draw nothing", -1.5f, -0.5f, kBlue},
  };
  // The tolerance of 6 per channel leaves room for rounding in blending.
  for (const Probe& pr : probes)
    EXPECT_TRUE(Picture::near(p.atWorld(pr.x, pr.y), pr.expected, 6))
        << pr.what << ": got " << p.atWorld(pr.x, pr.y)[0] << "," << p.atWorld(pr.x, pr.y)[1] << ","
        << p.atWorld(pr.x, pr.y)[2];
}

// A frame that would show the picture the window holds is not drawn; any change on screen is.
TEST_F(DesktopTest, AStillPictureIsDrawnOnceAndEveryChangeIsDrawn) {
  open(json::array({backdrop(), sprite("mover", "t/red", {0, 0, 0})}));
  auto settle = [&] {  // frames until one more would draw nothing (a picture decodes meanwhile)
    long drawn = -1;
    for (int i = 0; i < 300 && drawn != b->picturesDrawn(); ++i) {
      drawn = b->picturesDrawn();
      for (int k = 0; k < 5; ++k) frame();
    }
    return b->picturesDrawn();
  };
  const long still = settle();
  EXPECT_GE(still, 1);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(b->picturesDrawn(), still) << "nothing moved: nothing drawn";

  struct Change {
    const char* what;
    void (*apply)(GameObject& mover, DesktopTest& t);
  };
  const Change changes[] = {
      {"moved", [](GameObject& o, DesktopTest&) { o.transform.localPosition.x += 0.5f; }},
      {"recoloured", [](GameObject& o, DesktopTest&) { o.getComponent<SpriteRenderer>()->color = {0, 1, 0, 1}; }},
      {"another picture", [](GameObject& o, DesktopTest&) { o.getComponent<SpriteRenderer>()->sprite = "t/white"; }},
      {"hidden", [](GameObject& o, DesktopTest&) { o.setActive(false); }},
      {"the window exposed", [](GameObject&, DesktopTest& t) { t.window(SDL_WINDOWEVENT_EXPOSED); }},
  };
  for (const Change& c : changes) {
    const long before = b->picturesDrawn();
    c.apply(*e->findIncludingInactive("mover"), *this);
    const long after = settle();
    EXPECT_GT(after, before) << c.what;
    EXPECT_LE(after, before + 2) << c.what << ": drawn until still again";
  }
  const Picture p = shoot();
  EXPECT_TRUE(Picture::near(p.atWorld(0.5f, 0), kBlue, 6)) << "the last change shows";
}

TEST_F(DesktopTest, SpinsAboutYNarrowSlicesGrowBySizeAndSlidersFillByValue) {
  // One red thing per row; the widths in pixels at 125 px per unit.
  auto spun = [](const char* name, float y, float angle) {
    // The 0.5 unit square is scaled to 1 unit wide, so the angle alone changes the width: turned
    // about y, it shows 125 x cos(angle) pixels.
    json o = sprite(name, "t/red", {0, y, 0});
    o["scale"] = {2, 0.4, 1};  // 1 x 0.2 units
    o["rotation"] = {0, angle, 0};
    return o;
  };
  // Leaves the scale alone and gives the width as the sliced size in units, so a width of 3 must
  // come out as 3 x 125 = 375 pixels although the image itself is just 0.5 units wide.
  auto bar = [](const char* name, float y, float width) {
    json o = sprite(name, "t/red", {0, y, 0});
    o["sprite"]["drawMode"] = "sliced";
    o["sprite"]["size"] = {width, 0.2};
    return o;
  };
  json slider = {{"name", "slider"}, {"position", {0, -2.5, 0}},
                 {"slider", {{"size", {4, 0.2}}, {"fill", "t/red"}, {"background", "t/white"}}}};
  open(json::array({backdrop(), spun("flat", 2.5f, 0), spun("spun60", 2, 60), spun("spun80", 1.5f, 80),
                    bar("short", 0.5f, 1), bar("long", 0, 3), bar("longer", -0.5f, 6), slider}));
  // Set before the first frame, so that the one picture taken already shows the quarter fill.
  e->find("slider")->getComponent<Slider>()->setValue(0.25f);
  frame();
  const Picture p = shoot();
  // World y to pixel row: the top edge is y = 3.2 and rows count downwards, so y = 2.5 gives 0.7 x
  // 125 = 87.5, cut to row 87. The things are 0.2 units or 25 pixels high, so half a pixel does
  // not matter.
  auto row = [](float y) { return static_cast<int>((3.2f - y) * 125); };
  struct Width {
    const char* what;
    float y;
    float pixels;
  };
  // cos 60 is 0.5, giving 62.5 pixels, and cos 80 is about 0.174, giving 21.7. The slider fills
  // 0.25 x 4 = 1 unit, again 125 pixels.
  const Width widths[] = {
      {"flat", 2.5f, 125}, {"60 degrees about y: half", 2, 62.5f}, {"80 degrees: a sliver", 1.5f, 21.7f},
      {"sliced at 1", 0.5f, 125}, {"sliced at 3", 0, 375}, {"sliced at 6", -0.5f, 750},
      {"slider at a quarter of 4 units", -2.5f, 125},
  };
  for (const Width& w : widths) EXPECT_NEAR(p.run(row(w.y), kRed), w.pixels, 3) << w.what;
  // The width alone would also fit a fill growing from the middle or the right, so the start of
  // the run is checked too: the slider is centred at pixel 600 and reaches 2 units, 250 pixels, to
  // the left.
  int first = -1;
  p.run(row(-2.5f), kRed, &first);
  EXPECT_NEAR(first, 600 - 250, 2) << "the fill grows from the slider's left end";
  // The whole slider is 500 pixels wide; less the 125 of fill, 375 of white remain.
  EXPECT_NEAR(p.run(row(-2.5f), kWhitePx), 375, 3) << "the backdrop shows where the fill is not";
}

TEST_F(DesktopTest, TextIsDrawnInItsColourAndAligned) {
  // All three texts are anchored at x = 0, which is pixel column 600; only the alignment and the
  // row differ.
  auto text = [](const char* name, float y, const char* align) {
    return json{{"name", name}, {"position", {0, y, 0}},
                {"text", {{"text", "Repair"}, {"fontSize", 0.6}, {"color", {1, 0, 0, 1}}, {"align", align}}}};
  };
  open(json::array({backdrop(), text("left", 2, "left"), text("center", 0, "center"), text("right", -2, "right")}));
  frame();
  const Picture p = shoot();
  struct Case {
    float y;
    bool leftOfAnchor, rightOfAnchor;
  };
  // Left alignment starts the text at the anchor, so its pixels lie to the right of it, and right
  // alignment is the reverse. Red pixels are counted in a band of 60 rows around each text; the
  // wide colour tolerance takes in some of the softened glyph edges, and the threshold of 100
  // forgives a few pixels straying over the anchor.
  for (const Case& c : {Case{2, false, true}, Case{0, true, true}, Case{-2, true, false}}) {
    int left = 0, right = 0;
    for (int y = static_cast<int>((3.2f - c.y) * 125) - 30; y < static_cast<int>((3.2f - c.y) * 125) + 30; ++y)
      for (int x = 0; x < p.width; ++x)
        if (Picture::near(p.at(x, y), kRed, 40)) (x < 600 ? left : right) += 1;
    SCOPED_TRACE(c.y);
    EXPECT_EQ(left > 100, c.leftOfAnchor) << left;
    EXPECT_EQ(right > 100, c.rightOfAnchor) << right;
  }
}

TEST_F(DesktopTest, AWiderOrTallerWindowIsFilledAroundTheViewAndMapsThePointerIntoIt) {
  // A backdrop as the scenes have them, 15.4 x 7.3 units, and a green mark out in each margin.
  json wide = sprite("backdrop", "t/blue", {0, 0, 5}, 0);
  // Just larger than the widest and tallest pictures allowed: 2.4:1 at 6.4 units high is 15.36
  // wide, and 4:3 at 9.6 units wide is 7.2 high. A backdrop any smaller than those would leave
  // gaps at the edges that this test probes.
  wide["scale"] = {7.7, 3.65, 1};
  struct Case {
    const char* what;
    int width, height;
    SDL_Rect view;          // the 3:2 view in the window
    SDL_Rect picture;       // what is drawn; bars beyond
    Vec2 mark;              // a world point in the margin
  };
  // The view is the largest centred 3:2 rectangle, and the picture widens it up to 2.4:1 or
  // heightens it up to 4:3. For 2400 x 800 the view is 1200 wide and starts at 600, while the
  // picture is 800 x 2.4 = 1920 wide and starts at 240. At 1755 x 810 the window is about 2.17:1,
  // inside the limit, so there are no bars.
  const Case cases[] = {
      {"19.5:9, filled across", 1755, 810, {270, 0, 1215, 810}, {0, 0, 1755, 810}, {-6.5f, 0}},
      {"4:3, filled up and down", 1200, 900, {0, 50, 1200, 800}, {0, 0, 1200, 900}, {0, 3.4f}},
      {"3:1, filled to 2.4:1, bars beyond", 2400, 800, {600, 0, 1200, 800}, {240, 0, 1920, 800}, {-7.4f, 0}},
      {"6:5, filled to 4:3, bars beyond", 1200, 1000, {0, 100, 1200, 800}, {0, 50, 1200, 900}, {0, -3.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(json::array({wide, sprite("mark", "t/white", {c.mark.x, c.mark.y, 0}),
                      sprite("upperLeft", "t/red", {-3, 2, 0})}),
         c.width, c.height);
    // The mark's image is white, so tinting it gives pure green; this happens before the first
    // frame is drawn.
    e->find("mark")->getComponent<SpriteRenderer>()->color = Color{0, 1, 0, 1};
    frame();
    // The view is 800 pixels high at 125 per unit, so an 810 pixel view draws everything 1.0125
    // times as large.
    const float scale = static_cast<float>(c.view.h) / 800;
    EXPECT_EQ(e->screen().width, c.view.w);
    EXPECT_EQ(e->screen().height, c.view.h);
    // A margin runs from the view to the edge of the picture, not of the window: in the 3:1 case
    // it is 600 - 240 = 360, and the bar beyond is not counted.
    EXPECT_NEAR(e->screen().marginX, c.view.x - c.picture.x, 1);
    EXPECT_NEAR(e->screen().marginY, c.view.y - c.picture.y, 1);
    const Picture p = shoot();
    ASSERT_EQ(p.width, c.width);
    // Measured from the view's corner, so points in the margins give offsets below zero or past
    // the view's size: x = -6.5 in the first case is 270 - 215 = column 55.
    auto atWorld = [&](Vec2 w) {
      return p.at(c.view.x + static_cast<int>((w.x + 4.8f) * 125 * scale),
                  c.view.y + static_cast<int>((3.2f - w.y) * 125 * scale));
    };
    EXPECT_TRUE(Picture::near(atWorld({-3, 2}), kRed, 6)) << "the view is where it was";
    EXPECT_TRUE(Picture::near(atWorld(c.mark), kGreen, 6)) << "what lies in the margin is drawn";
    // The last column and row that belong to the picture, hence the minus one.
    const int x0 = c.picture.x, y0 = c.picture.y, x1 = c.picture.x + c.picture.w - 1, y1 = c.picture.y + c.picture.h - 1;
    // Two opposite corners cover all four edges; probing one pixel inside them forgives a rounding
    // of one pixel.
    for (const auto& [x, y] : {std::pair{x0 + 1, y0 + 1}, std::pair{x1 - 1, y1 - 1}})
      EXPECT_TRUE(Picture::near(p.at(x, y), kBlue, 6)) << "the picture reaches " << x << "," << y;
    if (c.picture.x > 0) {
      EXPECT_TRUE(Picture::near(p.at(2, c.height / 2), kBars, 2)) << "bars beyond 2.4:1";
    }
    if (c.picture.y > 0) {
      EXPECT_TRUE(Picture::near(p.at(c.width / 2, 2), kBars, 2)) << "bars beyond 4:3";
    }

    // The view's bottom left corner is the pointer's origin; y grows upwards, also out in the margins.
    mouse(SDL_MOUSEMOTION, c.view.x + 100, c.view.y + c.view.h - 50);
    frame();
    EXPECT_EQ(e->input().pointerPosition(), Vec2(100, 50));
    // Just inside the bottom left of the picture, outside the view in all four cases. Positions
    // there are not clamped: with 1755 x 810 x is 1 - 270 = -269, and with 1200 x 900 y is 850 -
    // 899 = -49.
    mouse(SDL_MOUSEMOTION, x0 + 1, y1);
    frame();
    EXPECT_EQ(e->input().pointerPosition(), Vec2(static_cast<float>(x0 + 1 - c.view.x),
                                                 static_cast<float>(c.view.y + c.view.h - y1)));
    // The next open() replaces the engine before the back end, so the old back end has to go
    // first, in the same order as in TearDown.
    b.reset();
    e.reset();
  }
}

// A press that starts in the margins around the view reaches what lies there; one that starts beyond
// the picture (in a bar) reaches nothing until it lifts.
TEST_F(DesktopTest, APressInTheMarginsCountsAndOneInTheBarsDoesNot) {
  open(json::array({backdrop()}), 2400, 800);  // view x 600..1800, picture x 240..2160
  frame();
  const Input& in = e->input();
  mouse(SDL_MOUSEBUTTONDOWN, 300, 400);
  frame();
  EXPECT_TRUE(in.pointerDown()) << "inside the picture, left of the view";
  // Lifted again, so that the press in the bar starts from a pointer that is up.
  mouse(SDL_MOUSEBUTTONUP, 300, 400);
  frame();
  mouse(SDL_MOUSEBUTTONDOWN, 100, 400);
  frame();
  EXPECT_FALSE(in.pointerHeld()) << "in the bar";
  // Column 900 is well inside the view: what counts is where the press began, not where the
  // pointer is now.
  mouse(SDL_MOUSEMOTION, 900, 400);
  frame();
  EXPECT_FALSE(in.pointerHeld()) << "sliding into the picture still reaches nothing";
  mouse(SDL_MOUSEBUTTONUP, 900, 400);
  frame();
}

TEST_F(DesktopTest, TheWindowIsNeverSmallerThanItsMinimum) {
  open(json::array({backdrop()}), 160, 100);
  frame();
  // screen() describes the 3:2 view and not the window, so both comparisons can hold only while
  // the minimum size is itself 3:2.
  EXPECT_EQ(e->screen().width, kMinWindowWidth);
  EXPECT_EQ(e->screen().height, kMinWindowHeight);
  EXPECT_EQ(shoot().width, kMinWindowWidth);
}

TEST_F(DesktopTest, MouseAndFirstFingerAreThePointerEscapeIsBackAndQuitEndsTheRun) {
  open(json::array({backdrop()}));
  frame();
  const Input& in = e->input();

  mouse(SDL_MOUSEBUTTONDOWN, 300, 200);
  frame();
  EXPECT_TRUE(in.pointerDown());
  // The window's y is turned over: 800 - 200 = 600.
  EXPECT_EQ(in.pointerPosition(), Vec2(300, 600));
  mouse(SDL_MOUSEMOTION, 310, 220);
  frame();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vec2(310, 580));
  mouse(SDL_MOUSEBUTTONUP, 310, 220);
  frame();
  EXPECT_TRUE(in.pointerUp());

  // A click quicker than a frame is still a press and a release.
  mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  // Both events are queued before a single frame. The release has to wait for the following frame,
  // otherwise code that looks once per frame would miss the press.
  mouse(SDL_MOUSEBUTTONUP, 50, 50);
  frame();
  EXPECT_TRUE(in.pointerDown());
  frame();
  EXPECT_TRUE(in.pointerUp());

  // Fractions times the window size: 0.5 x 1200 = 600, and 800 - 0.25 x 800 = 600.
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
  frame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vec2(600, 600));
  // Lifting the ignored finger must not end the press that finger 7 still holds.
  finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
  frame();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vec2(300, 400));
  finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  frame();
  EXPECT_TRUE(in.pointerUp());

  // SDLK_AC_BACK is what SDL reports for a phone's back button. The second frame checks that one
  // press counts for one frame only.
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    key(k);
    frame();
    EXPECT_TRUE(in.backDown());
    frame();
    EXPECT_FALSE(in.backDown());
  }

  // The flag takes effect when a frame runs; SDL_QUERY then reads the cursor's state without
  // changing it.
  e->input().cursorVisible = false;
  frame();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  e->input().cursorVisible = true;
  frame();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // Polled directly, because frame() asserts that the run goes on.
  EXPECT_FALSE(b->pollInput(*e));
}

TEST_F(DesktopTest, WithoutADisplayThereIsNoBackEndAndOneErrorLine) {
  // Copied into a string, since the pointer from getenv may no longer be valid after setenv
  // changes the variable.
  const std::string display = std::getenv("DISPLAY");
  setenv("DISPLAY", ":9999", 1);  // nobody listens there
  EngineConfig cfg;
  cfg.assets = dir;
  e = std::make_unique<Engine>(cfg);
  ASSERT_TRUE(e->enterSceneJson({{"objects", json::array({backdrop()})}}, "test"));
  b = makeDesktopBackend(*e, {});
  // Put back before any check can leave the test early; later tests in this process need the real
  // display.
  setenv("DISPLAY", display.c_str(), 1);
  EXPECT_FALSE(b);
  ASSERT_EQ(e->log().lines().size(), 1u);
  EXPECT_EQ(e->log().lines()[0].level, LogLevel::Error);
  // rfind with position 0 can match only at the start, so this asks whether the line begins with
  // the text.
  EXPECT_EQ(e->log().lines()[0].text.rfind("cannot start SDL video", 0), 0u) << e->log().lines()[0].text;
  EXPECT_EQ(e->audioOutput(), nullptr);
}

TEST_F(DesktopTest, SoundsPlayOnChannelsOfTheirOwnAndTheMusicIsPickedUp) {
  const fs::path audio = dir / "audio";
  fs::create_directories(audio);
  // Copied before open(), because the music is already wanted while the scene is being entered.
  fs::copy_file(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "audio/music.ogg", audio / "music.ogg");
  fs::copy_file(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "audio/click1.wav", audio / "click1.wav");
  // The menu's music starts on awake, before the window opens; the back end picks it up.
  open(json::array({{{"name", "BgSound"}, {"audio", {{"clip", "audio/music"}, {"loop", true}, {"playOnAwake", true}}}},
                    {{"name", "fx"}, {"audio", {{"clip", "audio/click1"}}}}}));
  auto* mixer = dynamic_cast<MixerAudio*>(e->audioOutput());
  ASSERT_TRUE(mixer);
  ASSERT_TRUE(mixer->isOpen());
  AudioSource& music = *e->find("BgSound")->getComponent<AudioSource>();
  AudioSource& fx = *e->find("fx")->getComponent<AudioSource>();
  // The clip began while there was no output at all, so one playing channel shows that the back
  // end took it over.
  EXPECT_EQ(mixer->channelsPlaying(music), 1);

  const AudioClip click = e->resources().clip("audio/click1");
  fx.playOneShot(click);
  fx.playOneShot(click);
  fx.play();
  // Two one-shots and the clip itself make three; play() uses a channel apart from theirs, so
  // stop() can end it alone.
  EXPECT_EQ(mixer->channelsPlaying(fx), 3) << "one-shots overlap each other and the clip";
  fx.stop();
  EXPECT_EQ(mixer->channelsPlaying(fx), 2) << "stop ends the clip, not the one-shots";
  e->destroy(*e->find("fx"));
  EXPECT_EQ(mixer->channelsPlaying(fx), 0) << "a source going away falls silent";
  EXPECT_EQ(mixer->channelsPlaying(music), 1);
  music.stop();
  EXPECT_EQ(mixer->channelsPlaying(music), 0);

}

// Minimised, hidden or behind another window that has the keyboard: the game is away, its time stands
// still and its sound device is paused until the window comes back.
TEST_F(DesktopTest, AMinimisedOrUnfocusedWindowStandsStillAndSilentUntilItIsBack) {
  open(json::array({backdrop()}));
  frame();
  auto* mixer = dynamic_cast<MixerAudio*>(e->audioOutput());
  ASSERT_TRUE(mixer);
  struct Case {
    const char* name;
    Uint8 away, back;
  };
  const Case cases[] = {
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
      {"another window took the keyboard", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window(c.away);
    frame();
    EXPECT_TRUE(e->away());
    EXPECT_TRUE(mixer->paused());
    const double t = e->time().time;
    const auto frames = e->time().frameCount;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(e->time().time, t) << "game time stands still";
    EXPECT_EQ(e->time().frameCount, frames);
    window(c.back);
    frame();
    EXPECT_FALSE(e->away());
    EXPECT_FALSE(mixer->paused());
    EXPECT_NEAR(e->time().time, t + 1.0 / 60, 1e-6) << "and goes on from there";
  }
  // Minimised and then unfocused: back only once both are over.
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_RESTORED);
  frame();
  EXPECT_TRUE(e->away());
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  frame();
  EXPECT_FALSE(e->away());
}

// The summed bus: what is quiet enough passes untouched, and however loud the sum, it stays under full
// scale without folding over (a louder sum never comes out quieter).
TEST(MixerLimit, KeepsTheSumUnderFullScaleAndLeavesQuietSamplesAlone) {
  constexpr int full = 128;  // a clip sample at full volume counts this many times in the sum
  struct Case {
    const char* name;
    int sum;
    int low, high;  // the sample that goes out lies in [low, high]
  };
  // Up to 24576, three quarters of 32768, the sample comes out unchanged, as 1200 x 128 gives
  // 1200. Above that it is squeezed: three voices of 30000 add up to 90000 and still stay below
  // 32767. The squeezed cases have a range instead of one value, so the exact curve may change
  // without breaking the test.
  const Case cases[] = {
      {"silence", 0, 0, 0},
      {"a quiet click", 1200 * full, 1200, 1200},
      {"music at the knee", 24576 * full, 24576, 24576},
      {"negative below the knee", -20000 * full, -20000, -20000},
      {"just over the knee", 25000 * full, 24970, 25000},
      {"one clip at full scale", 32767 * full, 28000, 32766},
      {"voice, effect and music together", 3 * 30000 * full, 31000, 32766},
      {"far under", -3 * 32768 * full, -32766, -31000},
  };
  for (const Case& c : cases) {
    const int out = MixerAudio::limited(c.sum);
    EXPECT_GE(out, c.low) << c.name;
    EXPECT_LE(out, c.high) << c.name;
  }
  int last = MixerAudio::limited(-4 * 32768 * full);
  // Walks from four times full scale below zero to four times above. Equal neighbours are allowed,
  // as a strongly squeezed curve has to repeat values. The largest product, 4 x 32768 x 128, is
  // about 16.8 million and fits an int.
  for (int s = -4 * 32768; s <= 4 * 32768; s += 97) {
    const int out = MixerAudio::limited(s * full);
    EXPECT_GE(out, last) << s;
    last = out;
  }
}

TEST_F(DesktopTest, WithoutASoundDeviceTheGameIsSilentAfterOneLine) {
  // Declared outside the inner block so that it outlives the mixer, which has to unhook itself
  // from a living engine.
  Engine quiet{EngineConfig{REPAIRSHOP_SOURCE_ASSETS, {}, false, false}};
  {
    MixerAudio none(quiet, {"no-such-driver"});
    quiet.setAudioOutput(&none);
    EXPECT_FALSE(none.isOpen());
    auto& src = quiet.createObject("s").addComponent<AudioSource>();
    src.clip = quiet.resources().clip("audio/click1");
    // With no device these calls must do nothing and add no log lines of their own; the count of
    // one after the block checks that.
    src.play();
    src.playOneShot(src.clip);
    src.setVolume(0.5f);
    EXPECT_EQ(none.channelsPlaying(src), 0);
  }
  ASSERT_EQ(quiet.log().lines().size(), 1u);
  EXPECT_EQ(quiet.log().lines()[0].level, LogLevel::Warning);
  EXPECT_NE(quiet.log().lines()[0].text.find("no sound device"), std::string::npos) << quiet.log().lines()[0].text;
  EXPECT_EQ(quiet.audioOutput(), nullptr) << "the output unhooks itself";
}

// The shared art on one screen: sprites, a child sprite, a spin about y, a flip, a slider, bold text
// and three particle systems.
const char* const kSmokeScene = R"({"objects": [
  {"name": "bg", "position": [0, 0, 5], "sprite": {"sprite": "s1_Laptop/bg1", "sortingOrder": 0}},
  {"name": "laptop", "position": [-0.6, -0.4, 2], "scale": [0.8, 0.8, 1], "sprite": {"sprite": "s1_Laptop/laptop", "sortingOrder": 1}},
  {"name": "btn1", "position": [3.88, 0.97, 1], "sprite": {"sprite": "ui/btn_frame", "sortingOrder": 5},
   "children": [{"name": "icon", "position": [0, 0.06, 0], "sprite": {"sprite": "s1_Laptop/icon_bottle", "sortingOrder": 6}}]},
  {"name": "home", "position": [3.88, -0.77, 1], "sprite": {"sprite": "ui/btn_round", "sortingOrder": 5},
   "children": [{"name": "homeIcon", "position": [0, 0.03, 0], "sprite": {"sprite": "ui/icon_home", "sortingOrder": 6}}]},
  {"name": "play", "position": [3.6, -2.4, 1], "rotation": [0, 40, 0], "sprite": {"sprite": "ui/btn_play", "sortingOrder": 5}},
  {"name": "next", "position": [-3.9, -2.5, 1], "sprite": {"sprite": "ui/next", "sortingOrder": 5, "flipX": true}},
  {"name": "hint", "position": [-0.6, 1.6, 1], "rotation": [0, 0, 30], "sprite": {"sprite": "ui/arrow_hint", "sortingOrder": 7}},
  {"name": "bar", "position": [0, 2.8, 1], "slider": {"size": [4.1, 0.5]}},
  {"name": "title", "position": [0, 2.1, 1], "text": {"text": "Tiny Repair Shop", "fontSize": 0.5, "bold": true, "color": [1, 1, 1, 1]}},
  {"name": "stars", "position": [-0.6, -0.5, 0], "particles": {"preset": "stars", "playOnAwake": true, "seed": 3}},
  {"name": "smoke", "position": [1.5, -1.5, 0], "particles": {"preset": "smoke", "playOnAwake": true}},
  {"name": "sparks", "position": [-2.5, 0.5, 0], "particles": {"preset": "sparks", "playOnAwake": true}}
]})";

// A small assets folder holding the smoke scene as scene 0, with the sprites it shows.
void writeSmokeAssets(const fs::path& dir) {
  for (const char* s : {"ui/btn_play", "ui/btn_frame", "ui/star", "ui/next", "ui/bar_back", "ui/bar_fill",
                        "ui/arrow_hint", "ui/particle_dot", "ui/particle_spark", "ui/particle_smoke", "ui/icon_home",
                        "ui/btn_round", "s1_Laptop/bg1", "s1_Laptop/laptop", "s1_Laptop/icon_bottle"}) {
    const fs::path to = dir / "sprites" / (std::string(s) + ".png");
    fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "sprites" / (std::string(s) + ".png"), to,
                  fs::copy_options::overwrite_existing);
  }
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["smoke.json"]})";
  std::ofstream(dir / "scenes/smoke.json") << kSmokeScene;
}

// Many colours and no colour covering nine tenths of it: a picture, not a flat fill or an empty window.
void expectARealPicture(const Picture& p) {
  ASSERT_GT(p.width, 0);
  std::map<RGB, int> counts;
  for (const RGB& c : p.pixels) ++counts[c];
  int most = 0;
  for (const auto& [c, n] : counts) most = std::max(most, n);
  EXPECT_GT(counts.size(), 50u);
  // For 1200 x 800 that is fewer than 864000 of the 960000 pixels in any one colour.
  EXPECT_LT(most, static_cast<int>(p.pixels.size()) * 9 / 10) << "one flat fill";
}

// Two seconds of game time of the smoke scene, in this process.
TEST_F(DesktopTest, SmokeRunOfTheSharedArtGivesARealPicture) {
  writeSmokeAssets(dir);
  open(json::parse(kSmokeScene)["objects"]);
  auto* bar = e->find("bar")->getComponent<Slider>();
  // 120 frames of 1/60 second make the two seconds, while the bar climbs from 0 to 119/160, about
  // 0.74, and is redrawn at a new value each time.
  for (int i = 0; i < 120; ++i) {
    bar->setValue(static_cast<float>(i) / 160);
    frame();
  }
  const Picture p = shoot("smoke.png");
  ASSERT_EQ(p.width, 1200);
  expectARealPicture(p);
  EXPECT_FALSE(e->log().contains("cannot draw sprite")) << "every sprite of the scene was found";
  // Set this variable to a file path to keep the picture, since TearDown deletes the test's
  // folder.
  if (const char* keep = std::getenv("REPAIRSHOP_KEEP_SCREENSHOT"))
    fs::copy_file(dir / "smoke.png", keep, fs::copy_options::overwrite_existing);
}

// Runs the game executable with `args` (already quoted) and `env` (NAME=value, quoted) set; what it
// says on stderr lands in `said`.
// Under the sanitizers the game's exit leaves one block of the GL driver it has just unloaded, which
// LeakSanitizer cannot name (the in-process tests keep the driver loaded and check for leaks).
int runTheGame(const std::string& args, const fs::path& err, std::string& said,
               const std::vector<std::string>& env = {}) {
  std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";
  for (const std::string& v : env) cmd += v + " ";
  cmd += std::string("'") + REPAIRSHOP_BINARY + "' " + args + " 2> '" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  std::ifstream in(err);
  said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return status;
}

// The game executable, as CI and a player start it: `--screenshot FILE --at 2` writes a real picture of
// the smoke scene, and of the game's own first scene once the game has one.
TEST_F(DesktopTest, TheGameWritesAScreenshotFromTheCommandLine) {
  writeSmokeAssets(dir / "fixture");
  struct Run {
    const char* what;
    fs::path assets;
  };
  std::vector<Run> runs = {{"the smoke scene", dir / "fixture"}};
  {
    const fs::path real = REPAIRSHOP_SOURCE_ASSETS;
    std::ifstream list(real / "scenes/build.json");
    // With exceptions turned off, a broken file gives a discarded value, which is not an object,
    // so the real scene is left out and the test does not throw.
    const json scenes = list ? json::parse(list, nullptr, false) : json();
    if (scenes.is_object() && scenes.contains("scenes") && !scenes["scenes"].empty() && scenes["scenes"][0].is_string() &&
        fs::exists(real / "scenes" / scenes["scenes"][0].get<std::string>()))
      runs.push_back({"the game's first scene", real});
  }
  for (const Run& r : runs) {
    SCOPED_TRACE(r.what);
    const fs::path shot = dir / "game.png";
    // Without this, the picture of the first run could pass for that of the second if the game
    // wrote none.
    fs::remove(shot);
    std::string said;
    ASSERT_EQ(runTheGame("--assets '" + r.assets.string() + "' --scene 0 --screenshot '" + shot.string() +
                             "' --at 2 --data-dir '" + (dir / "data").string() + "'",
                         dir / "stderr.txt", said),
              0)
        << said;
    const Picture p = load(shot);
    EXPECT_EQ(p.width, 1200) << said;
    EXPECT_EQ(p.height, 800);
    expectARealPicture(p);
  }
}

// A first start speaks the system's language in a window (SDL reads it from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG); a headless run speaks English wherever it runs, and --language wins in both.
TEST_F(DesktopTest, AWindowRunSpeaksTheSystemsLanguage) {
  const struct {
    const char* env;
    const char* args;
    const char* spoken;
  } cases[] = {
      {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8", "", "de"},
      {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=fr_CA.UTF-8", "", "fr"},
      {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8", "--headless", "en"},
      {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8", "--language it", "it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.env) + " " + c.args);
    fs::remove_all(dir / "data");
    std::string said;
    ASSERT_EQ(runTheGame(std::string("--frames 3 ") + c.args + " --report '" + (dir / "r.json").string() +
                             "' --data-dir '" + (dir / "data").string() + "'",
                         dir / "stderr.txt", said, {c.env}),
              0)
        << said;
    std::ifstream in(dir / "r.json");
    const json report = json::parse(in, nullptr, false);
    EXPECT_EQ(report.value("language", ""), c.spoken);
    EXPECT_FALSE(report["prefs"].contains("Language")) << "only a choice in the settings is kept";
  }
}

// The real scenes on a 2560 x 1080 and a 4:3 window: the picture reaches every edge of the window (the
// edge columns and rows are not the bar colour) and the game's own art is drawn there.
TEST_F(DesktopTest, TheScenesFillAWideAndATallWindowToTheirEdges) {
  // Both shapes lie at or just inside the limits for filling: 2560 x 1080 is about 2.37:1, below
  // 2.4:1, and 1600 x 1200 is exactly 4:3. No bars may therefore appear.
  struct Shape {
    const char* size;
    int width, height;
  };
  for (const char* scene : {"0", "2", "11"})
    for (const Shape& shape : {Shape{"2560x1080", 2560, 1080}, Shape{"1600x1200", 1600, 1200}}) {
      SCOPED_TRACE(std::string("scene ") + scene + " at " + shape.size);
      const fs::path shot = dir / "fill.png";
      fs::remove(shot);
      std::string said;
      // No assets folder is given, so the game uses the one it finds by default.
      ASSERT_EQ(runTheGame(std::string("--scene ") + scene + " --window-size " + shape.size + " --screenshot '" +
                               shot.string() + "' --at 1 --data-dir '" + (dir / "data").string() + "'",
                           dir / "stderr.txt", said),
                0)
          << said;
      const Picture p = load(shot);
      ASSERT_EQ(p.width, shape.width);
      ASSERT_EQ(p.height, shape.height);
      // The share of one column or row that has the bar colour. A limit of 5 percent lets the art
      // contain some pixels of that colour, while a real bar would give nearly 1.
      auto barShare = [&](bool columns, int at) {
        int bars = 0;
        const int n = columns ? p.height : p.width;
        for (int i = 0; i < n; ++i) bars += Picture::near(columns ? p.at(at, i) : p.at(i, at), kBars, 2);
        return static_cast<float>(bars) / static_cast<float>(n);
      };
      // Three lines deep at each edge, so a thin seam left by rounding is caught as well as a wide
      // bar.
      for (int i : {0, 1, 2}) {
        EXPECT_LT(barShare(true, i), 0.05f) << "left column " << i;
        EXPECT_LT(barShare(true, p.width - 1 - i), 0.05f) << "right column " << i;
        EXPECT_LT(barShare(false, i), 0.05f) << "top row " << i;
        EXPECT_LT(barShare(false, p.height - 1 - i), 0.05f) << "bottom row " << i;
      }
    }
}

// A developer's film strip of a window run: one numbered picture per interval of game time, to the end.
TEST_F(DesktopTest, TheGameFilmsARunWithScreenshotEvery) {
  writeSmokeAssets(dir / "fixture");
  std::string said;
  // Pictures are due at 0.5, 1.0 and 1.5 seconds; the next would come at 2.0, after the run has
  // ended at 1.6.
  ASSERT_EQ(runTheGame("--assets '" + (dir / "fixture").string() + "' --screenshot '" + (dir / "strip.png").string() +
                           "' --screenshot-every 0.5 --seconds 1.6 --data-dir '" + (dir / "data").string() + "'",
                       dir / "stderr.txt", said),
            0)
      << said;
  for (const char* name : {"strip-0001.png", "strip-0002.png", "strip-0003.png"}) {
    SCOPED_TRACE(name);
    expectARealPicture(load(dir / name));
  }
  EXPECT_FALSE(fs::exists(dir / "strip-0004.png"));
  // The given name serves only as a pattern for the numbered files; no picture is written under
  // the name itself.
  EXPECT_FALSE(fs::exists(dir / "strip.png"));
}


// What a window run sends to the sound device, caught by SDL's disk audio driver, on the menu with its
// music and the taps of two buttons (their click): with both sound switches off nothing but silence
// goes out; with either on, the sound it lets through does.
TEST_F(DesktopTest, WithBothSoundSwitchesOffAWindowRunWritesOnlySilence) {
  const fs::path script = dir / "taps.jsonl";
  std::ofstream(script) << "{\"wait\": 0.6}\n{\"tap\": \"settings\"}\n{\"wait\": 0.4}\n"
                           "{\"tap\": \"settingsClose\"}\n{\"wait\": 0.6}\n";
  struct Case {
    const char* name;
    int music, sound;
    bool silent;
  };
  const Case cases[] = {
      {"both off", 0, 0, true},
      {"music alone", 1, 0, false},
      {"sound alone", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir / c.name, out = dir / (std::string(c.name) + ".raw");
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"Privacy\": 2, \"Music\": " << c.music << ", \"Sound\": " << c.sound << "}";
    std::string said;
    ASSERT_EQ(runTheGame("--input-script '" + script.string() + "' --data-dir '" + data.string() + "'",
                         dir / "stderr.txt", said, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE='" + out.string() + "'"}),
              0)
        << said;
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 22050u) << "a second of sound or more went out";
    const std::size_t loud = bytes.size() - static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
    if (c.silent) EXPECT_EQ(loud, 0u);
    else EXPECT_GT(loud, bytes.size() / 100);
  }
}

}  // namespace
#endif
