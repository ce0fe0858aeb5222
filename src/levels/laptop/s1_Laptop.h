#pragma once
// The cleaning scene (scene 2), first scene of the laptop and the tablet. Tool buttons slide in on the
// right and are offered one at a time: the spray bottle sprays two splashes of cleaner, the towel wipes
// them off together with the dirt under them and, on the tablet only, the blower dries the drops. Then
// the buttons leave, stars burst and the "next" arrow leads to the device's second scene.
//
// Each step ends by naming the next one on its tween's line (kit::Steps); the drops onto the screen
// come from s1_drag, which calls bottle / rePos / towelOut / blowerOut.
#include "levels/laptop/Played.h"
#include "kit/Steps.h"
#include "kit/Tool.h"
#include "levels/laptop/s1_drag.h"
#include "platform/Component.h"
#include "platform/Part.h"
#include "platform/Ref.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"

class s1_drag;


class s1_Laptop : public eng::Component {
  ENG_COMPONENT(s1_Laptop)
 public:
  // Where each tool waits for the finger once its button was tapped: standing on the desk left of the
  // device, its foot just below the desk's back edge (the backdrop's desk top is at y -1.1).
  static constexpr eng::Vec3 kBottleWait{-3.87f, -0.3f, 1.f};
  static constexpr eng::Vec3 kTowelWait{-3.87f, -0.85f, 1.f};   // folded, lying flat
  static constexpr eng::Vec3 kBlowerWait{-3.89f, -0.75f, 1.f};  // on its grip, beside the tablet

  int btnCheck = 0;     // tool buttons offered so far; also names the current tool ("btn"/"item" + n)
  int splashCount = 0;  // splashes sprayed so far

  void start() override;

  // The steps in the order they play.
  void gridBtn();
  void tapBtn(int num);
  void dragTool();
  void bottle(eng::GameObject& bottle);
  void handleRotate();
  void playPar();
  void nextPos();
  void bottleOut();
  void rePos(eng::GameObject& towel);
  void dragTowel();
  void towelOut(eng::GameObject& towel);
  void blowerOut(eng::GameObject& blower);
  void gridBtnsOut();
  void shownext();
  void next();

 private:
  kit::Steps steps{*this};
  int buttons() const;  // 2 on the laptop, 3 (with the blower) on the tablet
  // Button, burst and tool number n (the blower, the third, is the tablet's only).
  eng::GameObject* button(int n) const { return n == 3 ? btn3.get() : buttons_[n]; }
  eng::GameObject* hit(int n) const { return n == 3 ? hit3.get() : hits[n]; }
  const kit::Tool<s1_drag>* tool(int n) const { return n == 3 ? &blower : tools.at(n); }

  eng::Part<eng::SpriteRenderer> bg{this, "bg"};
  PerDevice<eng::Part<eng::GameObject>> device{{this, "laptop"}, {this, "tablet"}};  // the art shown for each
  eng::Parts<eng::GameObject> buttons_{this, "btn", 1, 2};
  eng::Part<eng::GameObject> btn3{this, "btn3", eng::OnlyFor{"tablet"}};
  eng::Parts<eng::GameObject> hits{this, "hit", 1, 2};
  eng::Part<eng::GameObject> hit3{this, "hit3", eng::OnlyFor{"tablet"}};
  eng::Parts<eng::GameObject, kit::Tool<s1_drag>> tools{this, "item", 1, 2};
  kit::Tool<s1_drag> blower{this, "item3", eng::OnlyFor{"tablet"}};
  eng::Part<eng::GameObject> trigger{this, "handle"};
  eng::Part<eng::ParticleSystem> water{this, "water"};
  eng::Parts<eng::GameObject> splashes{this, "splash", 1, 2};
};
