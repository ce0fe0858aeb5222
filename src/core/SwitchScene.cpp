/*
 * Hands the given scene number straight to the engine's loader.
 */
#include "core/SwitchScene.h"

#include "platform/Engine.h"

ENG_REFLECT(SwitchScene) { r.method("ChangeScene", &SwitchScene::ChangeScene); }

void SwitchScene::ChangeScene(int num) { engine().loadScene(num); }
