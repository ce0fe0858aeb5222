#pragma once
// What the TV's two soldering detectors share. While the gun's tip "guncol" stays on the point due
// next, each physics step fills the point in by 0.009 of alpha, with the flare and the spark loop
// running; a full point is switched off and the next one opened. After the third point the gun
// leaves the player's hand and the series' step of TV runs. Lifting the tip stops the flare and the
// sound; the fill stays.
#include "platform/Component.h"
#include "platform/Part.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"

namespace eng {
class BoxCollider;
}

class TV;

namespace tvkit {

inline constexpr float kSolderStep = 0.009f;
inline constexpr int kSolderPoints = 3;  // in each series

struct SolderSeries {
  const char* pointPrefix;  // "chip_" or "ic_": point N is prefix + N + "a"
  const char* hintPrefix;   // "arrw_" or "pointer": hint N is prefix + N
  bool circuits;            // the circuits' detector also switches its own tip off and keeps the
                            // last point under "Ics"
  void (TV::*done)();
};

class SolderDetector : public eng::Component {
 public:
  void onTriggerStay(eng::BoxCollider& other) override;
  void onTriggerExit(eng::BoxCollider& other) override;

 protected:
  explicit SolderDetector(const SolderSeries& series);

 private:
  void startFlare();
  // Stops the sparks; `puff` plays the smoke once more, else it stops too.
  void stopFlare(bool puff);
  void finishPoint(eng::GameObject& point);

  const SolderSeries& series_;
  eng::Part<TV> controller{this, "TV"};
  eng::Part<eng::GameObject> gun{this, "gun"};
  eng::Part<eng::ParticleSystem> flare{this, "flare"};
  eng::Parts<eng::SpriteRenderer> points;
  eng::Parts<eng::GameObject> hints;
  eng::Part<eng::GameObject> placed{this, "Ics"};
};

}  // namespace tvkit
