#include "levels/camera/tube_drag.h"

#include "core/GameManager.h"
#include "core/TaskFeedback.h"
#include "levels/camera/Camera_s.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(tube_drag) { r.base<kit::DragBase>(); }

namespace {
constexpr kit::Area kBoard{-2.98f, 0.99f, -2.16f, 1.2f};   // where the glue line goes
constexpr kit::Area kDialer{0.35f, 2.55f, 0.38f, 2.02f};  // the dialer under the magnifier
constexpr Vec3 kBoardGlueStart{-2.26f, 0.6f, 0.f};
constexpr float kBoardGlueTilt = 48.f;
constexpr Vec3 kDialerGlueStart{1.84f, 1.42f, 0.f};
constexpr float kDialerGlueTilt = 123.f;
}  // namespace

// The tube keeps the sorting order of its body; only where it waited is recorded.
void tube_drag::recordStart() { pos = transform().position(); }

eng::GameObject* tube_drag::hint() const { return GameManager::Instance().tubeCheck ? boardHint : dialerHint; }

void tube_drag::flow(bool on) {
  if (!drops) return;
  if (on) drops->play();
  else drops->stop();
}

void tube_drag::onPress() {
  engine().tweens().pause(gameObject());
  kit::showWhite(hint(), 1.f);
  flow(true);
}

void tube_drag::onDragFrame() {
  eng::Engine& e = engine();
  eng::GameObject& tube = gameObject();
  const Vec3 p = transform().position();
  const bool board = GameManager::Instance().tubeCheck;
  if (!(board ? kBoard : kDialer).holds(p)) return;
  // The collider stays: the tube is made draggable again for the dialer.
  e.destroy(*this);
  tube.transform.setPosition(board ? kBoardGlueStart : kDialerGlueStart);
  tube.transform.setLocalEulerAngles({0.f, 0.f, board ? kBoardGlueTilt : kDialerGlueTilt});
  if (board) TaskFeedback::full(e);
  else TaskFeedback::brief(e);
  kit::showWhite(board ? boardHint : dialerHint, 0.f);
  if (!controller) return;
  if (board) controller->spreadGlue();
  else controller->glueSpread();
}

void tube_drag::onRelease() {
  engine().tweens().restart(gameObject());
  transform().setPosition(pos);
  flow(false);
  kit::showWhite(hint(), 0.f);
}
