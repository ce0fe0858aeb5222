#include "screens/ExitDialog.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"
#include "platform/Services.h"

ENG_REFLECT(ExitDialog) {
  r.method("BtnYes", &ExitDialog::BtnYes);
  r.method("BtnNo", &ExitDialog::BtnNo);
  r.method("BtnRate", &ExitDialog::BtnRate);
}

void ExitDialog::start() { exitcheck = true; }

void ExitDialog::update() {
  // A back press while the dialog is already up sends it to kShown again; it does not close it.
  if (!engine().input().backDown() || !exitcheck) return;
  slideTo(kShown);
  enableMenuButtons(false);
}

void ExitDialog::BtnYes() { engine().services().quit(); }

void ExitDialog::BtnNo() {
  slideTo(kHidden);
  enableMenuButtons(true);
}

// Closes the dialog only: the menu's buttons stay disabled until the dialog is opened again and
// closed with No.
void ExitDialog::BtnRate() { slideTo(kHidden); }

void ExitDialog::slideTo(eng::Vec3 where) {
  engine().hashTweens().moveTo(gameObject(),
                               {{"position", where}, {"easeType", std::string("easeOutQuad")}, {"time", 0.3f}});
}

void ExitDialog::enableMenuButtons(bool on) {
  for (ToolButton* b : {play_.get(), privacy_.get()})
    if (b) b->setEnabled(on);
}
