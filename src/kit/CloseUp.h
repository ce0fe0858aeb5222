#pragma once
// A close-up (a panel over the device: the TV's circuit and wiring panels, the fridge's wiring and its
// thermometer) shows what it is over a dimmed room. Its child "<name>Dim" (a navy sheet wider than any
// view, clear in the scene file) fades in as the close-up opens and out as it goes.
#include <string_view>

#include "kit/Steps.h"

namespace eng {
class GameObject;
}

namespace kit {

void dimBehind(Steps& steps, std::string_view closeUp, bool on);
// The same, given the dimming sheet itself (a part "<name>Dim").
void dimBehind(Steps& steps, eng::GameObject* dim, bool on);

}  // namespace kit
