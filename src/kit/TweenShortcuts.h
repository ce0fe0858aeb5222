#pragma once
// One-line shortcuts for animating or setting the position, rotation, scale, sprite, colour and
// sorting order of a scene object found by name. The animating ones start a hash tween; ease and loop
// names go to the hash tween facility unchanged. `CompleteFunc` is the method sent to `Obj` when the
// tween completes.
#include <string>
#include <string_view>

#include "platform/Component.h"

class TweenShortcuts : public eng::Component {
  ENG_COMPONENT(TweenShortcuts)
 public:
  using Str = std::string_view;
  using Target = eng::GameObject*;

  // Rotations turn in world coordinates, the speed and loop forms in local ones.
  void Rotations(Str name, float RotationZ, float time, float delay, Str EasingEffect, Str CompleteFunc, Target Obj);
  void RotationsSpeed(Str name, float RotationZ, float speed, float delay, Str EasingEffect, Str CompleteFunc,
                      Target Obj);
  void RotationsLoop(Str name, float RotationZ, float speed, float delay, Str EasingEffect, Str loopEffect,
                     Str CompleteFunc, Target Obj);
  // Only Moves moves in local coordinates; the speed and loop forms move in world coordinates.
  void Moves(Str name, float PosX, float PosY, float time, float delay, Str EasingEffect, Str CompleteFunc,
             Target Obj);
  void MovesSpeed(Str name, float PosX, float PosY, float speed, float delay, Str EasingEffect, Str CompleteFunc,
                  Target Obj);
  void MovesLoop(Str name, float PosX, float PosY, float time, float delay, Str EasingEffect, Str loopEffect,
                 Str CompleteFunc, Target Obj);
  void Scales(Str name, float PosX, float PosY, float time, float delay, Str EasingEffect, Str CompleteFunc,
              Target Obj);
  void ScalesSpeed(Str name, float PosX, float PosY, float speed, float delay, Str EasingEffect, Str CompleteFunc,
                   Target Obj);
  void ScalesLoop(Str name, float PosX, float PosY, float time, float delay, Str EasingEffect, Str loopEffect,
                  Str CompleteFunc, Target Obj);

  // Immediate forms. Positions and scales set z to 0; colours of ClrIngredients are 0..255, the
  // opacity of Clr is 0..1.
  void LocalRotation(Str Name, float XRot, float YRot, float ZRot);
  void EulerAngleRotation(Str Name, float XRot, float YRot, float ZRot);
  void LocalPosition(Str Name, float XPos, float YPos);
  void LocalScale(Str Name, float XScale, float YScale);
  void ChangeSprite(Str Name, Str ChangeName);
  void Clr(Str Name, float Oppacity);
  void ClrIngredients(Str Name, float Clr1, float Clr2, float Clr3, float Oppacity);
  void SortingOrders(Str Name, int OrderLayer);

 private:
  eng::GameObject* target(Str name) const;
};
