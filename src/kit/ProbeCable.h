#pragma once
// A lead from a fixed point of one object (`meter`: a voltmeter's jack, the fridge panel's terminal) to a
// point of the object it is on (a probe's coiled cable, a wire's loose end), so what the finger carries is
// plainly wired to where it comes from. Drawn as a sagging chain of sliced capsules (an outline pass, then
// the colour), rebuilt each frame from where both ends are; hidden while the meter is shut (its scale
// under a third), and faded with the picture of the object it is on (a wire end that fades into its
// socket takes its lead along).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace eng {
class SpriteRenderer;
}

class ProbeCable : public eng::Component {
  ENG_COMPONENT(ProbeCable)
 public:
  eng::Ref<eng::GameObject> meter;      // the popup that carries the jacks
  eng::Vec3 jack{0.f, 0.f, 0.f};        // the jack, in the meter's local units
  eng::Vec3 end{0.f, 1.48f, 0.f};        // where the coiled cable ends, in the probe's local units
  eng::Color color{1.f, 1.f, 1.f, 1.f};
  float sag = 0.35f;                    // how far the middle hangs, per unit of span
  float outlineWidth = 0.1f;            // world units, as the coiled cable's strokes
  float coreWidth = 0.05f;
  int sortingOrder = 41;                // the outline; the colour draws one above (a second lead
                                        // takes two more, so crossing leads keep their outlines)

  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  static constexpr int kSegments = 8;

 private:
  void show(bool on);

  std::vector<eng::Ref<eng::SpriteRenderer>> outline_, fill_;
  bool shown_ = true;
  float alpha_ = 1.f;  // the pieces' alpha, as the object's own picture has it
  bool laid_ = false;  // the pieces lie from laidFrom_ to laidTo_
  eng::Vec2 laidFrom_{0.f}, laidTo_{0.f};
};
