#include "kit/CloseUp.h"

#include <string>

#include "platform/Math.h"

namespace kit {

namespace {
constexpr eng::Color kDimmed{0.008f, 0.188f, 0.278f, 0.45f};  // the palette's navy, at a little under half
constexpr eng::Color kClear{0.008f, 0.188f, 0.278f, 0.f};
constexpr float kFade = 0.4f;
}  // namespace

void dimBehind(Steps& steps, std::string_view closeUp, bool on) {
  steps.color(std::string(closeUp) + "Dim", on ? kDimmed : kClear, kFade);
}

void dimBehind(Steps& steps, eng::GameObject* dim, bool on) { steps.color(dim, on ? kDimmed : kClear, kFade); }

}  // namespace kit
