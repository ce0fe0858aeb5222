/*
 * Forwards the scene start and the reflected ShowOpenAppAd call to the shared AppOpenAdManager,
 * keeping no ad state in the component.
 */
#include "ads/OpenAppDemoScript.h"

#include "ads/AppOpenAdManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"

ENG_REFLECT(OpenAppDemoScript) { r.method("ShowOpenAppAd", &OpenAppDemoScript::ShowOpenAppAd); }

void OpenAppDemoScript::start() { AppOpenAdManager::Instance().LoadAd(engine()); }

void OpenAppDemoScript::ShowOpenAppAd() { AppOpenAdManager::Instance().ShowAdIfAvailable(engine()); }
