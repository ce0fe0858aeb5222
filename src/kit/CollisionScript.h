#pragma once
// The detector on the screws of the screen-and-wiring scene and on the glue points and back screws of
// the broken-screen scene. It tells its three uses apart by the name of the object that touches it and
// reacts only when its own name is the target due next.
#include <vector>

#include "kit/SceneNeeds.h"
#include "platform/Component.h"

namespace kit {
// Where the broken-screen scene keeps the number of the back screw due next. s5_Broken derives from
// this, so that its static screwCount is the one the detector reads.
struct BackScrewCount {
  static inline int screwCount = 0;
};
}  // namespace kit

class CollisionScript : public eng::Component {
  ENG_COMPONENT(CollisionScript)
 public:
  static std::vector<kit::NameNeed> sceneNeeds();
  void onTriggerEnter(eng::BoxCollider& other) override;

  // Completion steps of the three reactions.
  void showNextScrew();
  void nextPoint();
  void reposScrewDriver();

  static void showNextScrew(eng::Engine& e);
  static void nextPoint(eng::Engine& e);
  static void reposScrewDriver(eng::Engine& e);

 private:
  void unscrewScreenScrew(int n);
  void glue(eng::GameObject& tool, int n);
  void unscrewBackScrew(int m);
};
