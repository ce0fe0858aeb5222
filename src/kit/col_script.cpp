/*
 * Gives both TV screw detectors reflection entries that list nothing.
 */
#include "kit/col_script.h"

#include "kit/screw_script.h"

ENG_REFLECT(col_script) {}
ENG_REFLECT(screw_script) {}
