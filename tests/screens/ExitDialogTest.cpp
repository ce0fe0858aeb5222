// The back key on the main menu: one quit dialog, never two. Back opens it and disables the menu;
// No closes it and gives the menu back; Yes quits; Rate only slides it away, leaving the menu
// disabled until the dialog is opened and closed with No.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/RandomPlay.h"
#include "core/AppConstants.h"
#include "core/SceneList.h"
#include "platform/Physics.h"
#include "platform/Services.h"
#include "screens/ExitDialog.h"
#include "screens/ScreensFixture.h"

using namespace screenstest;

namespace {

struct ExitDialogTest : ::testing::Test {
  Launch run;
  eng::Engine& e = run.e();

  void SetUp() override {
    e.prefs().setInt(AppConstants::PRIVACY, 2);  // past the privacy panel
    ASSERT_TRUE(run.game.start(scenes::kMainMenu));
    run.seconds(1.5);  // the play button has arrived
  }
  int dialogsShown() {
    int n = 0;
    for (eng::GameObject* o : e.allObjects())
      if (o->getComponent<ExitDialog>() && o->activeInHierarchy() && std::abs(o->transform.position().x) < 4.8f) ++n;
    return n;
  }
  eng::Vec3 dialogAt() { return run.any("exitBox")->transform.position(); }
  bool menuEnabled() { return run.enabled("Play") && run.enabled("privacybtn"); }
  void openDialog() {
    run.back();
    run.seconds(0.4);
  }
};

TEST_F(ExitDialogTest, BackOpensOneDialogAtTheCentreAndDisablesTheMenu) {
  openDialog();
  EXPECT_EQ(dialogsShown(), 1);
  EXPECT_EQ(dialogAt(), ExitDialog::kShown);
  EXPECT_FALSE(menuEnabled());
  ASSERT_TRUE(run.tap("Play"));
  EXPECT_EQ(run.scene(), scenes::kMainMenu);
}

TEST_F(ExitDialogTest, BackAgainWhileItIsOpenChangesNothing) {
  run.back();
  run.frames(3);
  run.back();  // quickly, while it may still be arriving
  run.seconds(0.5);
  EXPECT_EQ(dialogsShown(), 1);
  EXPECT_EQ(dialogAt(), ExitDialog::kShown);
  EXPECT_FALSE(menuEnabled());
}

TEST_F(ExitDialogTest, NoClosesItAndGivesTheMenuBack) {
  openDialog();
  ASSERT_TRUE(run.tap("BtnNo"));
  EXPECT_EQ(dialogsShown(), 0);
  EXPECT_TRUE(menuEnabled());
  ASSERT_TRUE(run.tap("Play"));
  EXPECT_EQ(run.scene(), scenes::kSelection);
}

TEST_F(ExitDialogTest, YesQuits) {
  openDialog();
  EXPECT_FALSE(e.services().quitRequested());
  ASSERT_TRUE(run.tap("BtnYes"));
  EXPECT_TRUE(e.services().quitRequested());
}

// A random finger plays for its whole budget: it presses anything in the dialog but Yes.
TEST_F(ExitDialogTest, TheRandomFingerNeverConfirmsQuitting) {
  openDialog();
  app::RandomPlay finger(7);
  std::set<std::string> pressed;
  for (int i = 0; i < 2000; ++i) {
    const app::Action a = finger.next(e).action;
    if (a.kind != app::ActionKind::Tap && a.kind != app::ActionKind::Press) continue;
    const auto hits = e.physics().raycastAll(a.target.point);
    if (!hits.empty()) pressed.insert(hits.front().collider->gameObject().name);
  }
  EXPECT_TRUE(pressed.count("BtnNo") && pressed.count("BtnRate")) << "the rest of the dialog is played";
  EXPECT_EQ(pressed.count("BtnYes"), 0u);
}

TEST_F(ExitDialogTest, ItOpensTheSameWayEveryTime) {
  for (int round = 0; round < 3; ++round) {
    openDialog();
    EXPECT_EQ(dialogsShown(), 1) << round;
    EXPECT_FALSE(menuEnabled()) << round;
    ASSERT_TRUE(run.tap("BtnNo"));
    EXPECT_TRUE(menuEnabled()) << round;
  }
}

TEST_F(ExitDialogTest, RateSlidesItAwayAndLeavesTheMenuDisabledUntilNo) {
  openDialog();
  ASSERT_TRUE(run.tap("BtnRate"));
  run.seconds(0.4);
  EXPECT_EQ(dialogsShown(), 0);
  EXPECT_EQ(dialogAt(), ExitDialog::kHidden);
  EXPECT_FALSE(menuEnabled());
  ASSERT_TRUE(run.tap("Play"));
  EXPECT_EQ(run.scene(), scenes::kMainMenu);

  openDialog();  // slides back in from the side
  EXPECT_EQ(dialogsShown(), 1);
  EXPECT_EQ(dialogAt(), ExitDialog::kShown);
  ASSERT_TRUE(run.tap("BtnNo"));
  EXPECT_TRUE(menuEnabled());
}

TEST_F(ExitDialogTest, DialogTakesEveryTapMeantForTheMenuBehindIt) {
  openDialog();
  ASSERT_TRUE(run.tap("rate"));
  ASSERT_TRUE(run.tap("privacybtn"));
  EXPECT_FALSE(run.active("privacy"));
  EXPECT_TRUE(e.services().openedLinks().empty());
}

}  // namespace
