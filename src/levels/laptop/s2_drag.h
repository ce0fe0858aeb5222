#pragma once
// The battery scene's drag for the screwdriver during the removal pass, the new battery and the lid.
// Each is dropped the moment it enters its area; every press clicks.
#include "kit/HintedDrag.h"
#include "platform/Part.h"
#include "platform/Particles.h"

class s2_Battery;

class s2_drag : public kit::HintedDrag {
  ENG_COMPONENT(s2_drag)
 protected:
  eng::GameObject* hint() const override;
  void onDragFrame() override;

 private:
  void dropInBay(bool isBattery);

  eng::Part<s2_Battery> controller{this, "s2_Battery"};
  eng::Part<eng::GameObject> driver{this, "item1"};
  eng::Part<eng::GameObject> battery{this, "newBattery"};
  eng::Part<eng::GameObject> lid{this, "lid"};
  // The right-hand screw, the left-hand screw, the bay.
  eng::Parts<eng::GameObject> hints{this, "arrw", 1, 3};
  eng::Part<eng::ParticleSystem> burst{this, "hit2"};
};
