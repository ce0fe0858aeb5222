#pragma once
// The quit dialog on the main menu. It slides to the centre when the back key goes down and away to
// x = 10 when the player declines; while it is up the menu's "Play" and "privacybtn" buttons are
// disabled. In the main menu it is the object the menu calls its exit box (docs/screens.md).
#include "kit/ToolButton.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Part.h"

class ExitDialog : public eng::Component {
  ENG_COMPONENT(ExitDialog)
 public:
  // Set when the first dialog starts; from then on the back key opens the dialog. Nothing clears it.
  static inline bool exitcheck = false;

  static constexpr eng::Vec3 kShown{0.f, 0.f, 0.f};
  static constexpr eng::Vec3 kHidden{10.f, 0.f, 0.f};

  void start() override;
  void update() override;

  void BtnYes();
  void BtnNo();
  void BtnRate();

 private:
  void slideTo(eng::Vec3 where);
  void enableMenuButtons(bool on);

  eng::Part<ToolButton> play_{this, "Play"};
  eng::Part<ToolButton> privacy_{this, "privacybtn"};
};
