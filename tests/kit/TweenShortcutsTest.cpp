// The tween shortcut component: which coordinates each animating shortcut uses, delays and
// completions, and the immediate setters.
#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/TweenShortcuts.h"
#include "platform/Fields.h"

using namespace eng;
using kittest::KitFixture;

namespace {

// Counts completions, so a test can tell a callback that ran once from one that ran twice or
// never.
class Finished : public Component {
  ENG_COMPONENT(Finished)
 public:
  int calls = 0;
  void done() { ++calls; }
};

ENG_REFLECT(Finished) { r.method("done", &Finished::done); }

// The parent is moved by 10 and turned by 30 degrees, so local and world values of the child
// differ. A shortcut that used the wrong coordinates would miss its expected value by far.
struct TweenShortcutsTest : KitFixture {
  TweenShortcuts& ts = e.createObject("shortcuts").addComponent<TweenShortcuts>();
  GameObject& parent = e.createObject("parent");
  GameObject& obj = e.createObject("obj", &parent.transform);
  SpriteRenderer& look = sprite(obj);
  Finished& fin = e.createObject("listener").addComponent<Finished>();

  TweenShortcutsTest() {
    parent.transform.localPosition = {10, 0, 0};
    parent.transform.localRotation = quatFromEuler({0, 0, 30});
    obj.transform.localPosition = {0, 0, 0.5f};
  }
};

TEST_F(TweenShortcutsTest, OnlyMovesIsLocalAndTheCompletionReachesItsTarget) {
  // The parent is not at the origin, so reaching a local (1, 2) proves that the target was not
  // taken as a world position.
  ts.Moves("obj", 1, 2, 0.5f, 0, "linear", "done", &fin.gameObject());
  seconds(0.55f);
  EXPECT_NEAR(obj.transform.localPosition.x, 1.f, 1e-3f);
  EXPECT_NEAR(obj.transform.localPosition.y, 2.f, 1e-3f);
  EXPECT_EQ(fin.calls, 1);

  // The 40 is a speed, not a time. The child starts near world (9.87, 2.23), about 10.9 units
  // away, and gets there in under 0.3 s; a 40 s move would be far from done after one second.
  ts.MovesSpeed("obj", -1, 1, 40, 0, "linear", "", nullptr);
  seconds(1);
  EXPECT_NEAR(obj.transform.position().x, -1.f, 1e-3f);
  EXPECT_NEAR(obj.transform.position().y, 1.f, 1e-3f);

  ts.MovesLoop("obj", 2, -1, 0.5f, 0, "linear", "pingPong", "", nullptr);
  seconds(0.5f);
  EXPECT_NEAR(obj.transform.position().x, 2.f, 0.02f) << "world coordinates";
  EXPECT_NEAR(obj.transform.position().y, -1.f, 0.02f);
  // The loop has reached its far end after the first half second, so this one brings it back to
  // where it set out, world x -1.
  seconds(0.5f);
  EXPECT_NEAR(obj.transform.position().x, -1.f, 0.02f) << "ping-pong back";
}

TEST_F(TweenShortcutsTest, RotationsTurnInWorldAndTheSpeedFormsInLocalCoordinates) {
  ts.Rotations("obj", 90, 0.5f, 0, "linear", "", nullptr);
  seconds(0.55f);
  EXPECT_NEAR(obj.transform.eulerAngles().z, 90.f, 0.1f);
  // World 90 under a parent at 30 is local 60, so the turn to local 45 is 15 degrees and takes
  // about 0.17 s at 90 degrees per second.
  ts.RotationsSpeed("obj", 45, 90, 0, "linear", "done", &fin.gameObject());
  seconds(1);
  EXPECT_NEAR(obj.transform.localEulerAngles().z, 45.f, 0.1f);
  EXPECT_EQ(fin.calls, 1);
}

TEST_F(TweenShortcutsTest, ScalesWaitForTheirDelay) {
  ts.Scales("obj", 2, 3, 0.5f, 0.5f, "linear", "done", &fin.gameObject());
  // Stops just short of the 0.5 s delay, when the scale must be untouched. The next wait brings
  // the total to 1.05 s, past delay and tween together.
  seconds(0.45f);
  EXPECT_FLOAT_EQ(obj.transform.localScale.x, 1.f);
  seconds(0.6f);
  EXPECT_NEAR(obj.transform.localScale.x, 2.f, 1e-3f);
  EXPECT_NEAR(obj.transform.localScale.y, 3.f, 1e-3f);
  EXPECT_EQ(fin.calls, 1);
}

TEST_F(TweenShortcutsTest, ImmediatePositionAndScaleSetZToZero) {
  // A z of 4 makes the reset visible: the setter takes only x and y and writes 0 to z, rather than
  // keeping what was there.
  obj.transform.localScale = {1, 1, 4};
  ts.LocalPosition("obj", 1.5f, -2);
  ts.LocalScale("obj", 2, 3);
  EXPECT_EQ(obj.transform.localPosition, Vec3(1.5f, -2, 0));
  EXPECT_EQ(obj.transform.localScale, Vec3(2, 3, 0));
}

TEST_F(TweenShortcutsTest, LocalRotationIsRelativeToTheParentAndEulerAngleRotationIsWorld) {
  ts.LocalRotation("obj", 0, 0, 90);
  // The parent's 30 degrees add to a local 90, giving 120 in world. Setting 90 in world leaves 90
  // - 30 = 60 locally.
  EXPECT_NEAR(obj.transform.eulerAngles().z, 120.f, 1e-3f);
  ts.EulerAngleRotation("obj", 0, 0, 90);
  EXPECT_NEAR(obj.transform.eulerAngles().z, 90.f, 1e-3f);
  EXPECT_NEAR(obj.transform.localEulerAngles().z, 60.f, 1e-3f);
}

TEST_F(TweenShortcutsTest, ColoursTakeAlphaZeroToOneOrAllChannelsZeroTo255) {
  ts.Clr("obj", 0.25f);
  EXPECT_EQ(look.color, Color(1, 1, 1, 0.25f));
  // All four channels are divided by 255, alpha included: 51 gives 0.2 and 127.5 gives 0.5.
  ts.ClrIngredients("obj", 255, 51, 0, 127.5f);
  EXPECT_EQ(look.color, Color(1, 0.2f, 0, 0.5f));
  ts.SortingOrders("obj", 42);
  EXPECT_EQ(look.sortingOrder, 42);
}

TEST_F(TweenShortcutsTest, ChangeSpriteShowsTheNamedSpriteOfItsCollection) {
  look.sprite = "ui/btn_round";
  look.frames = {"ui/btn_round", "menu/title"};
  ts.ChangeSprite("obj", "title");
  EXPECT_EQ(look.sprite, "menu/title");
  // With no frames to search, the folder comes from the sprite shown now. That is "menu/title"
  // since the call above, hence "menu/btn_wide" and not "ui/btn_wide".
  look.frames.clear();
  ts.ChangeSprite("obj", "btn_wide");
  EXPECT_EQ(look.sprite, "menu/btn_wide") << "otherwise from the folder of the current sprite";
}

TEST_F(TweenShortcutsTest, AMissingNameIsLoggedAndChangesNothing) {
  ts.Moves("nobody", 1, 1, 0.1f, 0, "linear", "", nullptr);
  ts.Clr("nobody", 0);
  // Each call logs its own line, so two calls with the same missing name count twice.
  EXPECT_EQ(e.log().count("missing in the scene: \"nobody\""), 2);
}

}  // namespace
