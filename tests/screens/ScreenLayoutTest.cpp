// The screens as laid out in their scene files: every button a player can use lies wholly on the view,
// clear of the banner strip at the top, and a tap on its middle reaches it (nothing lies in front).
// Checked in each state a screen shows buttons in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AppConstants.h"
#include "core/SceneList.h"
#include "kit/ToolButton.h"
#include "platform/Physics.h"
#include "platform/ads/SimulatedAdLayout.h"
#include "screens/ScreensFixture.h"

using namespace screenstest;

namespace {

// One line per usable button that a player could not tap, except those in `coveredOnPurpose`, which
// must be covered (by a panel in front of them).
std::vector<std::string> unreachableButtons(eng::Engine& e, const std::vector<std::string>& coveredOnPurpose) {
  const float right = e.camera().worldWidth() / 2, top = e.camera().orthographicSize;
  const float bannerBottom = top - eng::adlayout::kBannerHeight;
  std::vector<std::string> out;
  int usable = 0;
  for (eng::GameObject* o : e.allObjects()) {
    auto* b = o->getComponent<ToolButton>();
    auto* box = o->getComponent<eng::BoxCollider>();
    if (!b || !b->isActiveAndEnabled() || !box) continue;
    ++usable;
    eng::Vec2 lo(1e9f), hi(-1e9f), mid(0.f);
    for (eng::Vec2 p : box->worldQuad()) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      mid += p / 4.f;
    }
    if (lo.x < -right || hi.x > right || lo.y < -top || hi.y > bannerBottom)
      out.push_back(o->name + " reaches off the view or under the banner");
    const auto hits = e.physics().raycastAll(mid);
    const bool reached = !hits.empty() && hits.front().collider == box;
    const bool meantCovered =
        std::find(coveredOnPurpose.begin(), coveredOnPurpose.end(), o->name) != coveredOnPurpose.end();
    if (meantCovered && reached) out.push_back(o->name + " should be covered but takes the tap");
    if (!meantCovered && !reached)
      out.push_back(o->name + " is covered by " + (hits.empty() ? "nothing?" : hits.front().collider->gameObject().name));
  }
  if (usable == 0) out.push_back("no usable button at all");
  return out;
}

void expectReachable(Launch& run, const char* state, const std::vector<std::string>& coveredOnPurpose = {}) {
  for (const std::string& f : unreachableButtons(run.e(), coveredOnPurpose)) ADD_FAILURE() << state << ": " << f;
}

TEST(ScreenLayoutTest, MainMenuInEachState) {
  Launch run;
  ASSERT_TRUE(run.game.start(scenes::kMainMenu));
  run.seconds(1.5);
  // The panel does not disable the menu's buttons: the shade in front of them takes their taps.
  expectReachable(run, "privacy panel", {"Play", "privacybtn", "rate", "settings"});
  ASSERT_TRUE(run.tap("okBtn"));
  run.seconds(1);
  expectReachable(run, "menu");
  ASSERT_TRUE(run.tap("settings"));
  run.seconds(0.5);
  expectReachable(run, "settings panel", {"Play", "privacybtn", "rate", "settings"});
  run.back();
  run.seconds(0.5);
  run.back();
  run.seconds(0.5);
  expectReachable(run, "quit dialog", {"rate", "settings"});  // the dialog disables Play and privacybtn
}

TEST(ScreenLayoutTest, SelectionWithEveryCardOpen) {
  Launch run;
  for (const char* key : {AppConstants::CHECK_LEVEL_2_LOCKED, AppConstants::CHECK_LEVEL_3_LOCKED,
                          AppConstants::CHECK_LEVEL_4_LOCKED, AppConstants::CHECK_LEVEL_5_LOCKED})
    run.e().prefs().setInt(key, 1);
  ASSERT_TRUE(run.game.start(scenes::kSelection));
  run.seconds(0.5);
  expectReachable(run, "selection");
}

TEST(ScreenLayoutTest, FinalScreenOnceTheButtonsHaveArrived) {
  Launch run;
  ASSERT_TRUE(run.game.start(scenes::kFinal));
  run.seconds(1.5);
  expectReachable(run, "final screen");
}

}  // namespace
