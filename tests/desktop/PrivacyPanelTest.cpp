// The privacy notice fits its text area whole, so the panel draws no scrollbar beside it: a bar there
// would promise more text that no finger can scroll to.
#ifdef REPAIRSHOP_HAS_DESKTOP
#include <gtest/gtest.h>

#include <string>

#include "desktop/Pictures.h"

namespace {

using testing_support::Picture;

TEST(PrivacyPanelTest, TheTextAreaHasNoScrollbar) {
  const Picture p = testing_support::load(std::string(REPAIRSHOP_SOURCE_ASSETS) + "/sprites/menu/privacy_panel.png");
  ASSERT_EQ(p.width, 1480);
  ASSERT_EQ(p.height, 1000);
  // The right edge of the white text area (x 60..1420, y 222..762), inside its rounded border.
  int marked = 0;
  for (int y = 260; y < 724; y += 4)
    for (int x = 1360; x < 1410; ++x) marked += !Picture::near(p.at(x, y), testing_support::kWhitePx, 3);
  EXPECT_EQ(marked, 0);
}

}  // namespace
#endif  // REPAIRSHOP_HAS_DESKTOP
