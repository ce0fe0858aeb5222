#pragma once
// The drag component of the cleaning scene's tools. The bottle is placed as soon as it is inside the
// first splash's area; the towel and the blower rub: each frame they move inside their area fades
// the splash and its dirt (or the drops) by 0.009 of alpha, and the stage ends on the first moving
// frame that finds the sprite already clear. The progress lives in the sprites' alpha, so it
// survives a release.
#include "kit/DragBase.h"
#include "levels/laptop/s1_Laptop.h"
#include "platform/Audio.h"
#include "platform/Part.h"
#include "platform/Sprite.h"

class s1_Laptop;

class s1_drag : public kit::DragBase {
  ENG_COMPONENT(s1_drag)
 public:
  static constexpr float kWipeStep = 0.009f;

 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;

 private:
  eng::GameObject* towelHint() const { return hints[towelFirst() ? 1 : 2]; }
  // The towel is on the first splash still.
  static bool towelFirst();
  void dragBottle();
  // One moving frame of the towel on splash `n` (1 or 2) inside its area.
  void wipeSplash(int n);
  void dragBlower();
  void playAir(bool on);

  eng::Part<s1_Laptop> controller{this, "s1_Laptop"};
  eng::Part<eng::GameObject> bottle{this, "item1"};
  eng::Part<eng::GameObject> towel{this, "item2"};
  eng::Part<eng::GameObject> blower{this, "item3", eng::OnlyFor{"tablet"}};
  // The first splash (the bottle's and the first wipe's), the second; the drops.
  eng::Parts<eng::GameObject> hints{this, "arrw", 1, 2};
  eng::Part<eng::GameObject> dropsHint{this, "arrw3", eng::OnlyFor{"tablet"}};
  eng::Parts<eng::SpriteRenderer> splashes{this, "splash", 1, 2};
  eng::Parts<eng::SpriteRenderer> dirt{this, "dirt", 1, 2};
  eng::Part<eng::SpriteRenderer> drops{this, "drops", eng::OnlyFor{"tablet"}};
  eng::Part<eng::AudioSource> scrub{this, "scrub"};
};
