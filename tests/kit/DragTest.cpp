// The shared drag shape: following the finger, pick-up and put-back, the moved flag, the two target
// tests, placing, and the plain Drag.
#include <gtest/gtest.h>

#include "kit/Drag.h"
#include "kit/DragBase.h"
#include "kit/KitFixture.h"
#include "platform/Fields.h"
#include "platform/Tween.h"
#include "support/FrameRates.h"

using namespace eng;
using kit::DragBase;
using kittest::KitFixture;

namespace {

// A scene drag with one branch of each kind: drop into a rectangle, rub inside it, or reach a slot.
class ProbeDrag : public DragBase {
  ENG_COMPONENT(ProbeDrag)
 public:
  enum class Mode { Drop, Rub, Slot } mode = Mode::Drop;
  // The edges of the rectangle that Drop and Rub share. Tests widen it to keep a whole rub inside,
  // or move it away so that nothing is placed.
  float xmin = 2, xmax = 3, ymin = -1, ymax = 1;
  int rubbed = 0;
  int* placed = &ownCount;  // outlives the component, which goes when the object is placed
  // The counter used until a test points placed elsewhere. It goes with the component, so a test
  // that reads the count after a placement needs its own.
  int ownCount = 0;

 protected:
  void onPress() override { pickUp("hint"); }
  void onDragFrame() override {
    const Vec3 p = transform().position();
    switch (mode) {
      case Mode::Rub:
        // moves() is asked only while the tool is inside, and it returns the steps earned, which
        // can be none on a given frame.
        if (insideRect(p, xmin, xmax, ymin, ymax)) rubbed += moves();
        break;
      case Mode::Drop:
        if (insideRect(p, xmin, xmax, ymin, ymax)) {
          // The placement takes both the drag and its collider off the object, so later touches
          // find nothing to press. The lines after it still use this component, so the removal
          // must leave it alive until the call returns.
          removeWithCollider();
          // The hint has to be hidden here, because onRelease, which hides it otherwise, does not
          // follow a placement.
          kit::showWhite(engine(), "hint", 0.f);
          ++*placed;
        }
        break;
      case Mode::Slot:
        // The slot is the object named like this one with an "a" added: "tool" goes to "toola".
        // Reaching it also removes the drag component, so the count goes up once.
        if (slotReached(gameObject().name, gameObject().name + "a")) ++*placed;
        break;
    }
  }
  void onRelease() override { putBack("hint"); }
};

ENG_REFLECT(ProbeDrag) { r.base<DragBase>(); }

// A tool with a sprite, a collider and an endless pulse, plus a hint that starts transparent. The
// tool rests at z = 0.5 so that being carried at z = 0 and being put back at its own depth can be
// told apart.
struct DragTest : KitFixture {
  GameObject& tool = box("tool", {-2, 0, 0.5f});
  SpriteRenderer& look = sprite(tool);
  GameObject& hint = spriteObject("hint", {1, 1, 1, 0});
  ProbeDrag* drag = nullptr;
  Tween* pulse = nullptr;
  int placed = 0;

  DragTest() {
    look.sortingOrder = 5;
    // It loops without end, so a pulse found stopped was stopped by the pick-up and did not just
    // run out.
    pulse = &e.tweens().scale(tool, {0.9f, 0.9f, 1}, 0.5f).setDelay(0.1f).setLoops(-1);
    drag = &tool.addComponent<ProbeDrag>();
    drag->placed = &placed;
    // The drag records its home position on its first run, so this frame fixes (-2, 0, 0.5) before
    // a test moves or presses the tool.
    frames(1);
  }
  Vec3 at() const { return tool.transform.position(); }
};

TEST_F(DragTest, PressAndReleaseInPlaceLeavesItWhereItWasWithPulseRestartedAndHintHidden) {
  press({-2, 0});
  EXPECT_FLOAT_EQ(alphaOf("hint"), 1.f);
  EXPECT_EQ(look.sortingOrder, 60);
  EXPECT_FALSE(pulse->isPlaying());
  hold({-2, 0}, 3);
  EXPECT_NEAR(at().x, -2.f, 1e-4f);
  EXPECT_EQ(at().z, 0.f) << "carried at z = 0";
  release({-2, 0});
  EXPECT_EQ(at(), Vec3(-2, 0, 0.5f)) << "the recorded position, z included";
  EXPECT_FLOAT_EQ(alphaOf("hint"), 0.f);
  EXPECT_EQ(look.sortingOrder, 5);
  EXPECT_TRUE(pulse->isPlaying());
}

// The press lands 0.3 right of and 0.2 above the tool's centre, and that offset is kept: a finger
// at (0.3, 1.2) puts the tool at (0, 1).
TEST_F(DragTest, FollowsTheFingerAtTheOffsetItWasPressedAt) {
  press({-1.7f, 0.2f});
  hold({0.3f, 1.2f});
  EXPECT_NEAR(at().x, 0.f, 1e-4f);
  EXPECT_NEAR(at().y, 1.f, 1e-4f);
}

TEST_F(DragTest, LettingGoReturnsToThePositionOfTheFirstRunNotWhereItWasPickedUp) {
  tool.transform.localPosition = {-1, 1, 0};  // moved by a step after the component recorded
  press({-1, 1});
  hold({0, 1.5f}, 2);
  release({0, 1.5f});
  EXPECT_EQ(at(), Vec3(-2, 0, 0.5f));
}

// Pressed at its centre, the tool sits right under the finger: x = 1.5 is outside the rectangle
// from 2 to 3, and x = 2.5 is inside. After the placement the finger moves on to y = 0.5 and the
// tool stays at y = 0.
TEST_F(DragTest, TargetFiresOnTheFirstDragFrameInsideAndThePlacedObjectIgnoresTouches) {
  press({-2, 0});
  hold({1.5f, 0});
  EXPECT_EQ(placed, 0);
  hold({2.5f, 0});
  EXPECT_EQ(placed, 1) << "no release needed";
  EXPECT_EQ(tool.getComponent<DragBase>(), nullptr);
  EXPECT_EQ(tool.getComponent<BoxCollider>(), nullptr);
  hold({2.5f, 0.5f}, 2);
  release({2.5f, 0.5f});
  EXPECT_NEAR(at().x, 2.5f, 1e-4f) << "no release handling follows a placement";
  EXPECT_NEAR(at().y, 0.f, 1e-4f);
  EXPECT_FLOAT_EQ(alphaOf("hint"), 0.f);
  // With the collider gone, a new press at the same spot hits nothing, so no object becomes the
  // pressed one.
  press({2.5f, 0});
  hold({0, 0}, 2);
  EXPECT_NEAR(at().x, 2.5f, 1e-4f);
  EXPECT_EQ(e.pressedObject(), nullptr);
}

TEST_F(DragTest, RubProgressesOnAlternateFramesOfMotionAndNotWhileHeldStill) {
  drag->mode = ProbeDrag::Mode::Rub;
  // The rectangle now covers the whole path, so only motion decides what is earned.
  drag->xmin = -5, drag->xmax = 5, drag->ymin = -3, drag->ymax = 3;
  press({-2, 0});
  hold({-2, 0}, 10);
  EXPECT_EQ(drag->rubbed, 0) << "a finger held still inside never rubs";
  // Ten moving frames at 60 a second last a sixth of a second, and at 30 steps a second that earns
  // 5.
  for (int i = 1; i <= 10; ++i) hold({-2 + 0.1f * static_cast<float>(i), 0});
  EXPECT_EQ(drag->rubbed, 5);
  hold({-1, 0}, 6);
  EXPECT_EQ(drag->rubbed, 5);
}

class DragRate : public DragTest, public ::testing::WithParamInterface<test::FrameRate> {};

// Rubbing counted moving frames: at 144 frames a second a rub cleaned 2.4 times as fast, at 30 half as
// fast. A second of rubbing earns what it earns at 60 (30 steps), on whatever frames it falls.
TEST_P(DragRate, ASecondOfRubbingEarnsThirtyStepsAndHoldingStillNone) {
  // This must come before the press, since frames() reads it for each frame it runs. The fixture's
  // own first frame has already run at 1/60.
  frameSeconds = 1.f / static_cast<float>(GetParam().fps);
  drag->mode = ProbeDrag::Mode::Rub;
  drag->xmin = -5, drag->xmax = 5, drag->ymin = -3, drag->ymax = 3;
  press({-2, 0});
  hold({-2, 0}, GetParam().fps / 2);
  EXPECT_EQ(drag->rubbed, 0) << "held still";
  // The finger crosses one unit in fps frames, which is one second at any rate. The tolerance of
  // one step allows for where the frames fall.
  for (int i = 1, n = GetParam().fps; i <= n; ++i) hold({-2 + static_cast<float>(i) / static_cast<float>(n), 0});
  EXPECT_NEAR(drag->rubbed, 30, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, DragRate, ::testing::ValuesIn(test::kFrameRates), test::rateName);

// The finger's moves come at their own rate: a browser under load passes on one every few frames, a
// 120 Hz display draws two frames to each move of a 60 Hz touch screen. A second of rubbing earns 30
// steps all the same; a real stop between two rubs earns nothing.
struct InputRate {
  const char* name;
  int fps;
  // The number of frames drawn for each new finger position; in the frames between, the finger
  // reports the same place again.
  int framesPerMove;
};

class DragInputRate : public DragTest, public ::testing::WithParamInterface<InputRate> {};

TEST_P(DragInputRate, ASecondOfRubbingEarnsThirtyStepsHoweverOftenTheMovesCome) {
  const InputRate& r = GetParam();
  frameSeconds = 1.f / static_cast<float>(r.fps);
  drag->mode = ProbeDrag::Mode::Rub;
  drag->xmin = -5, drag->xmax = 5, drag->ymin = -3, drag->ymax = 3;
  press({-2, 0});
  // One second of rubbing that covers one unit to the right. Each listed rate divides evenly by
  // its framesPerMove, so the rub ends exactly at from + 1 and the next can start there without a
  // jump.
  auto rub = [&](float from) {
    for (int i = 1; i <= r.fps; ++i) {
      // The integer division rounds down to the last multiple: with 3 frames to a move, frames 3,
      // 4 and 5 all give 3, so the finger jumps on frame 6.
      const int moved = i / r.framesPerMove * r.framesPerMove;  // the last move that came
      hold({from + static_cast<float>(moved) / static_cast<float>(r.fps), 0});
    }
  };
  // The frames of each rub before its first move are not rubbing yet.
  const double slack = 1 + 30.0 * (r.framesPerMove - 1) / r.fps;
  // At 30 frames a second with a move every third frame, the two frames before the first move cost
  // up to 2 steps, so the slack is 1 + 30 * 2 / 30 = 3.
  rub(-2);
  EXPECT_NEAR(drag->rubbed, 30, slack);
  hold({-1, 0}, r.fps / 2);
  EXPECT_NEAR(drag->rubbed, 30, slack) << "held still half a second";
  rub(-1);
  // Both rubs have frames before their first move, so the slack counts twice.
  EXPECT_NEAR(drag->rubbed, 60, 2 * slack) << "the stop before the second rub earns nothing";
}

// The last argument names each run after its case; GoogleTest takes only letters, digits and
// underscores there, so the names hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Rates, DragInputRate,
                         ::testing::Values(InputRate{"Browser20FpsMoveEveryOtherFrame", 20, 2},
                                           InputRate{"Browser30FpsMoveEveryThirdFrame", 30, 3},
                                           InputRate{"Page60FpsMovesAt30", 60, 2},
                                           InputRate{"Display120HzTouch60Hz", 120, 2},
                                           InputRate{"Display144HzMouse48Hz", 144, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The slot is at (2, 0) and reaches less than half a unit along each axis. At x = 1.4 the tool is
// 0.6 away and misses; at (2.3, -0.4) it is 0.3 and 0.4 away and fits.
TEST_F(DragTest, SlotTestRemovesOnlyTheDragComponentWhenTheSlotIsReached) {
  drag->mode = ProbeDrag::Mode::Slot;
  box("toola", {2, 0, 0});
  press({-2, 0});
  hold({1.4f, 0});
  EXPECT_EQ(placed, 0);
  hold({2.3f, -0.4f});
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(tool.getComponent<DragBase>(), nullptr);
  EXPECT_NE(tool.getComponent<BoxCollider>(), nullptr) << "the placement of the class decides about it";
}

TEST(DragTargetTests, BothTestsAreStrictOnEveryEdge) {
  struct Case {
    Vec3 p;
    bool inRect, inSlot;  // rectangle (2, 3) x (-1, 1); slot at (2.5, 0)
  };
  // A point on an edge counts as outside. The slot test measures each axis by itself: (2.5, 0.5)
  // is exactly half a unit off and fails, while 0.49 passes. The point with z = 9 passes both, so
  // depth plays no part.
  const Case cases[] = {
      {{2.5f, 0, 0}, true, true},       {{2.f, 0, 0}, false, false},    {{3.f, 0, 0}, false, false},
      {{2.5f, 1.f, 0}, false, false},   {{2.5f, -1.f, 0}, false, false}, {{2.01f, 0.99f, 0}, true, false},
      {{2.5f, 0.5f, 0}, true, false},   {{2.5f, 0.49f, 0}, true, true}, {{2.99f, -0.49f, 9}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.p.x << ", " << c.p.y);
    EXPECT_EQ(DragBase::insideRect(c.p, 2, 3, -1, 1), c.inRect);
    EXPECT_EQ(DragBase::withinSlot(c.p, {2.5f, 0, 0}), c.inSlot);
  }
}

// Its own suite name, without the tool and hint that DragTest builds.
struct PlainDragTest : KitFixture {};

TEST_F(PlainDragTest, FollowsRaisesEachEventAndStaysWhereLetGo) {
  GameObject& o = box("thing", {0, 0, 0});
  auto& d = o.addComponent<Drag>();
  int downs = 0, moves = 0, ups = 0, removedCalls = 0;
  d.ActionDownEvent.add([&] { ++downs; });
  d.ActionMoveEvent.add([&] { ++moves; });
  d.ActionUpEvent.add([&] { ++ups; });
  // add() returns the id that remove() takes. This listener goes before the first frame, so its
  // count must stay 0.
  const int gone = d.ActionMoveEvent.add([&] { ++removedCalls; });
  d.ActionMoveEvent.remove(gone);
  frames(1);
  press({0, 0});
  hold({1, 0}, 3);
  hold({1, 1}, 1);
  // Hidden on purpose just before the release, so that finding it visible at the end shows the
  // release turned it back on.
  e.input().cursorVisible = false;
  release({1, 1});
  EXPECT_NEAR(o.transform.position().x, 1.f, 1e-4f);
  EXPECT_NEAR(o.transform.position().y, 1.f, 1e-4f);
  EXPECT_EQ(downs, 1);
  // The move event is raised on each held frame, even when the finger rests: 3 frames at (1, 0)
  // and 1 at (1, 1) make 4. The press and release frames add none.
  EXPECT_EQ(moves, 4);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(removedCalls, 0);
  EXPECT_EQ(d.a, 0) << "the plain drag keeps no moved flag";
  EXPECT_TRUE(e.input().cursorVisible);
}

TEST_F(PlainDragTest, BringsABoxColliderFittedToTheSpriteUnlessOneIsThere) {
  GameObject& bare = e.createObject("bare");
  // The sprite has to be set before the Drag is added, because the collider takes its size from it
  // at that moment, with no frame in between.
  sprite(bare).sprite = "ui/star";
  bare.addComponent<Drag>();
  auto* box1 = bare.getComponent<BoxCollider>();
  ASSERT_NE(box1, nullptr);
  const Vec2 native = bare.getComponent<SpriteRenderer>()->nativeSize();
  ASSERT_GT(native.x, 0.f);
  EXPECT_FLOAT_EQ(box1->size.x, native.x);
  EXPECT_FLOAT_EQ(box1->size.y, native.y);

  // A collider of 0.3 by 0.4 is already there, so adding the Drag must neither add a second one
  // nor resize this one.
  GameObject& fitted = box("fitted", {0, 0, 0}, {0.3f, 0.4f});
  fitted.addComponent<Drag>();
  EXPECT_EQ(fitted.getComponents<BoxCollider>().size(), 1u);
  EXPECT_FLOAT_EQ(fitted.getComponent<BoxCollider>()->size.x, 0.3f);
}

TEST_F(PlainDragTest, ReAddingADragAfterAPlacementRecordsTheNewPosition) {
  GameObject& o = box("thing", {0, 0, 0});
  int placed = 0;
  auto* d = &o.addComponent<ProbeDrag>();
  d->placed = &placed;
  frames(1);
  press({0, 0});
  hold({2.5f, 0});
  ASSERT_EQ(placed, 1);
  release({2.5f, 0});
  d = &o.addComponent<ProbeDrag>();
  // The rectangle is moved out of reach, so the second drag cannot end in another placement and
  // has to go through a put-back.
  d->xmin = 10, d->xmax = 11;
  // The new component records its home on this frame, now at x = 2.5. The first drag's home at 0
  // went with that component.
  frames(1);
  press({2.5f, 0});
  hold({0, 0}, 2);
  release({0, 0});
  EXPECT_NEAR(o.transform.position().x, 2.5f, 1e-4f);
}

}  // namespace
