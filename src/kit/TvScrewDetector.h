#pragma once
// What the TV's back-cover screw detectors share (col_script takes the screws out, screw_script
// drives them back in): when the screwdriver's tip "col" touches the screw due next, the screwdriver
// "item1" leaves the hand and snaps onto it, both spin to the screw loop and the screw's hint goes;
// when the spin ends the TV's step for the series runs ("rePosTool" or "rePosSD"). The detector stays
// on its screw.
#include "platform/Component.h"
#include "platform/Part.h"
#include "platform/Physics.h"

namespace kit {

class TvScrewDetector : public eng::Component {
 public:
  void onTriggerEnter(eng::BoxCollider& other) override;

 protected:
  // The screws are "screw" + N + `suffix`; `step` is sent to the TV after each.
  TvScrewDetector(const char* suffix, const char* step, bool fullFeedback);

 private:
  const char* step_;
  bool fullFeedback_;
  eng::Part<eng::GameObject> controller{this, "TV"};
  eng::Part<eng::GameObject> driver{this, "item1"};
  eng::Part<eng::BoxCollider> tip{this, "col"};
  eng::Parts<eng::GameObject> screws;
  eng::Parts<eng::GameObject> hints{this, "pointer_", 1, 4};
};

}  // namespace kit
