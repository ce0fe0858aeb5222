/*
 * Hands nine component types to the engine's registry, one kit::registerType call for each.
 * Registration is the whole of the work: no component is created here, and the list must grow with
 * a new screen type.
 */
#include "screens/ScreensComponents.h"

#include "kit/SceneNeeds.h"
#include "screens/ExitDialog.h"
#include "screens/HintHand.h"
#include "screens/LeaveRepair.h"
#include "screens/LoadingGate.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenu.h"
#include "screens/Select.h"
#include "screens/SettingsPanel.h"
#include "screens/s7_Final.h"

void registerScreensComponents(eng::ComponentRegistry& r) {
  using kit::registerType;
  registerType<LoadingScreen>(r);
  registerType<MainMenu>(r);
  registerType<Select>(r);
  registerType<ExitDialog>(r);
  registerType<LeaveRepair>(r);
  registerType<LoadingGate>(r);
  registerType<s7_Final>(r);
  registerType<SettingsPanel>(r);
  registerType<HintHand>(r);
}
