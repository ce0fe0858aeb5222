#pragma once
// The soldering detector on the gun's tip "guncol" for the chips: solders the new chips' three
// soldering points ("chip_" + N + "a"), then calls TV::gunOut. levels/tv/Soldering.h holds the
// soldering.
#include "levels/tv/Soldering.h"

class gun2_col : public tvkit::SolderDetector {
  ENG_COMPONENT(gun2_col)
 public:
  gun2_col();
};
