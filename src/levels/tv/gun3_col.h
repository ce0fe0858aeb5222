#pragma once
// The soldering detector on the gun's tip "guncol" for the circuits: solders the circuits' three
// soldering points ("ic_" + N + "a"), then switches its own tip off, keeps the last point under "Ics"
// and calls TV::gunOutAgain. TV puts it on the tip; levels/tv/Soldering.h holds the soldering.
#include "levels/tv/Soldering.h"

class gun3_col : public tvkit::SolderDetector {
  ENG_COMPONENT(gun3_col)
 public:
  gun3_col();
};
