#pragma once
// The standard easing equations (Robert Penner's), as functions of normalised time t in [0, 1].
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress; Back overshoots with 1.70158, elastic uses a period of 0.3 of the duration.
float evaluate(Ease e, float t);
// "OutQuad", "easeOutQuad", "outquad" and "linear" all name eases; case does not matter.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace eng
