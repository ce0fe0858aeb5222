#pragma once
// The drag component of the cleaning scene's tools. The bottle is placed as soon as it is inside the
// first splash's area; the towel and the blower rub: each frame they move inside their area fades
// the splash and its dirt (or the drops) by 0.009 of alpha, and the stage ends on the first moving
// frame that finds the sprite already clear. The progress lives in the sprites' alpha, so it
// survives a release.
#include <string_view>
#include <vector>

#include "kit/DragBase.h"
#include "kit/SceneNeeds.h"
#include "platform/Audio.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

class s1_Laptop;

class s1_drag : public kit::DragBase {
  ENG_COMPONENT(s1_drag)
 public:
  static constexpr float kWipeStep = 0.009f;

  static std::vector<kit::NameNeed> sceneNeeds();

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  bool is(std::string_view name) const;
  std::string_view towelHint() const;
  s1_Laptop* controller();
  void dragBottle();
  // One moving frame of the towel on splash `n` (1 or 2) inside its area.
  void wipeSplash(int n);
  void dragBlower();
  void playAir(bool on);

  // Looked up on first use and held: the rubbing frames touch them every frame.
  eng::Ref<s1_Laptop> controller_;
  eng::Ref<eng::AudioSource> scrub_;
  eng::Ref<eng::SpriteRenderer> splash_[2], dirt_[2], drops_;
};
