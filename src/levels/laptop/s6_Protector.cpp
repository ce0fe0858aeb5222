/*
 * Runs the protector-and-pouch scene as a chain in which a finished tween starts the next step,
 * pausing wherever the player must act. Button taps enter through the reflected names tapScreen,
 * tapPouch and next, so renaming one also means changing the scene. The drops enter from s6_drag:
 * btnOut once the film is laid, tapOnPouch once the tablet is in.
 */
#include "levels/laptop/s6_Protector.h"

#include "core/SceneList.h"
#include "kit/Controls.h"
#include "kit/SceneEnd.h"
#include "kit/ToolButton.h"
#include "levels/laptop/s6_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Tween.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;

ENG_REFLECT(s6_Protector) {
  // Named by the tool buttons.
  ENG_METHODS(s6_Protector, tapScreen, tapPouch, next);
}

namespace {

constexpr Vec3 kButtonRest{3.83f, 0.f, 1.f};
constexpr Vec3 kButtonGone{9.f, 0.f, 1.f};
constexpr Vec3 kProtectorWait{1.11f, -0.69f, 1.f};
constexpr Vec3 kPouchOpen{0.7f, 0.7f, 1.f};
constexpr Vec3 kPouchPulse{0.6f, 0.6f, 1.f};
constexpr Vec3 kPulse{0.85f, 0.85f, 1.f};

}  // namespace

void s6_Protector::start() {
  screens::openRepair(*this, screens::Banner::None);
  steps.moveLocal(btn, kButtonRest, 0.7f).ease(Ease::OutElastic).then(&s6_Protector::screenBtn);
}

void s6_Protector::screenBtn() { kit::offerButton(btn); }

void s6_Protector::tapScreen() {
  kit::tapButton(steps, btn, hit);
  steps.moveLocal(protector, kProtectorWait, 0.7f).ease(Ease::OutElastic).then(&s6_Protector::dragItem);
}

void s6_Protector::dragItem() { protector.offer(steps, kPulse); }

void s6_Protector::btnOut() {
  // Cleared by the first call, so a repeated call cannot start the showCover chain twice.
  if (!check) return;
  check = false;
  steps.moveLocal(btn, kButtonGone, 0.7f).ease(Ease::OutElastic).then(&s6_Protector::showCover);
}

void s6_Protector::showCover() {
  steps.scale(pouch, kPouchOpen, 0.7f).ease(Ease::OutElastic).then(&s6_Protector::tabIn);
}

void s6_Protector::tabIn() { tab.offer(steps, kPulse); }

void s6_Protector::tapOnPouch() {
  kit::setButton(pouch, true);
  // The pulse starts from the open size that showCover ended on.
  pouch->transform.localScale = kPouchOpen;
  kit::pulse(steps, *pouch, kPouchPulse);
}

void s6_Protector::tapPouch() {
  eng::Engine& e = engine();
  kit::setButton(pouch, false);
  for (eng::GameObject* part : {pouch.get(), cover.get(), tabInPouch.get()}) kit::showWhite(part, 0.f);
  steps.scale(closed, kPouchOpen, 0.5f).ease(Ease::OutElastic);
  // Ends the pulse that tapOnPouch started on the pouch, which is hidden by now.
  e.tweens().kill(*pouch);
  kit::bringNext(steps, {.delay = 0.2f}, [this] { kit::playStars(engine()); });
}

void s6_Protector::next() { engine().loadScene(scenes::kFridge); }
