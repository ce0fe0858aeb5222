#pragma once
// The soldering detector on the iron's tip "col" in the chip scene. While the tip stays on the spot
// due next (the socket "part" + toolCount + "a"), each physics step adds 0.009 of alpha to the solder
// (the socket's first child), with the flare and the spark loop running; a full spot loses its
// collider and the next hint shows. After the fourth the iron leaves the hand and s4_Chips::gunOut
// runs. Leaving a spot stops the flare and the sound; what was soldered stays.
#include "platform/Component.h"
#include "platform/Part.h"
#include "platform/Particles.h"

class s4_Chips;

class gun_col : public eng::Component {
  ENG_COMPONENT(gun_col)
 public:
  static constexpr float kSolderStep = 0.009f;

  bool check = false;   // a finished spot may advance toolCount
  bool check2 = false;  // the spark loop may be started

  void start() override;
  void onTriggerStay(eng::BoxCollider& other) override;
  void onTriggerExit(eng::BoxCollider& other) override;

 private:
  void finishSpot(eng::GameObject& slot);
  // The flare's first child: its puff of smoke.
  eng::ParticleSystem* puff() const;
  void stopFlare();

  eng::Part<s4_Chips> controller{this, "s4_Chips"};
  eng::Part<eng::GameObject> gun{this, "gun"};
  eng::Part<eng::ParticleSystem> flare{this, "flare"};
  eng::Parts<eng::BoxCollider> spots{this, "part", 1, 4, "a"};
};
