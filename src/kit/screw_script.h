#pragma once
// The detector on the TV's back-cover screws that the screwdriver drives back in.
#include "kit/TvScrewDetector.h"

class screw_script : public kit::TvScrewDetector {
  ENG_COMPONENT(screw_script)
 public:
  screw_script() : TvScrewDetector("a", "rePosSD", true) {}
};
