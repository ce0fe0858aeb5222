#pragma once
// The glue tube: glue flows while it is held. Carried into the board's place it lays the glue line
// for the new board; on its second use, carried onto the dialer under the magnifier, it glues the new
// dialer. Let go elsewhere, it goes back to where it waited and stops flowing.
#include "kit/DragBase.h"
#include "platform/Part.h"
#include "platform/Particles.h"

class Camera_s;

class tube_drag : public kit::DragBase {
  ENG_COMPONENT(tube_drag)
 public:
 protected:
  void onPress() override;
  void onDragFrame() override;
  void onRelease() override;
  void recordStart() override;

 private:
  eng::GameObject* hint() const;
  void flow(bool on);

  eng::Part<Camera_s> controller{this, "Camera"};
  eng::Part<eng::ParticleSystem> drops{this, "gluepar"};
  eng::Part<eng::GameObject> boardHint{this, "pointer_6"};
  eng::Part<eng::GameObject> dialerHint{this, "pointer_7"};
};
