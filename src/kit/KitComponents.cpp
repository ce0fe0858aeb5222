/*
 * Enters the kit's component types in the registry it is given, so that scenes can attach them by
 * name. Plain components go in one at a time through registerType, while the table-driven cues
 * arrive together from registerCues.
 */
#include "kit/KitComponents.h"

#include "kit/BlinkEffect.h"
#include "kit/ButtonEffect.h"
#include "kit/CollisionScript.h"
#include "kit/Drag.h"
#include "kit/Eye.h"
#include "kit/ImageFadeInOut.h"
#include "kit/ImageFadeOut.h"
#include "kit/LoopRotate.h"
#include "kit/ParticleSound.h"
#include "kit/PingPongEffect.h"
#include "kit/ProbeCable.h"
#include "kit/Rotation.h"
#include "kit/SceneNeeds.h"
#include "kit/ScrollScript.h"
#include "kit/ToolButton.h"
#include "kit/TweenShortcuts.h"
#include "kit/bgScrollling.h"
#include "kit/col_script.h"
#include "kit/screw_script.h"

void registerKitComponents(eng::ComponentRegistry& r) {
  using kit::registerType;
  registerType<ToolButton>(r);
  registerType<Drag>(r);
  registerType<ButtonEffect>(r);
  registerType<CollisionScript>(r);
  registerType<col_script>(r);
  registerType<screw_script>(r);
  // Adds one type per row of kCues, under the row's own name, so a new cue needs no line here.
  kit::registerCues(r);
  registerType<LoopRotate>(r);
  registerType<ParticleSound>(r);
  registerType<ProbeCable>(r);
  registerType<Rotation>(r);
  registerType<BlinkEffect>(r);
  registerType<Eye>(r);
  registerType<ImageFadeInOut>(r);
  registerType<ImageFadeOut>(r);
  registerType<bgScrollling>(r);
  registerType<ScrollScript>(r);
  registerType<TweenShortcuts>(r);
}
