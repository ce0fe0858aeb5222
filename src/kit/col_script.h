#pragma once
// The detector on the TV's back-cover screws that the screwdriver takes out.
#include "kit/TvScrewDetector.h"

class col_script : public kit::TvScrewDetector {
  ENG_COMPONENT(col_script)
 public:
  col_script() : TvScrewDetector("", "rePosTool", false) {}
};
