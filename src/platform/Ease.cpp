/*
 * Turns a curve name or value into eased progress. easeFromName() and easeName() look curves up in
 * one table, while evaluate() clamps the time and switches to a closed formula. The bounce and
 * elastic helpers serve the in, out and in-out forms by mirroring or halving. Nothing here keeps
 * state, but a new curve needs both a table row and a case in evaluate().
 */
#include "platform/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
// Gives the Back curves an overshoot of about 10 percent of the distance.
constexpr float kBack = 1.70158f;

float outBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Elastic with amplitude 1 and period 0.3 of the duration (0.45 for in-out), as in the classic set.
float outElastic(float t, float p = 0.3f) {
  if (t <= 0) return 0;
  // The formula alone would end at about 1.0005 here, so the end value is pinned.
  if (t >= 1) return 1;
  // A quarter period of shift starts the sine at -1, which makes the curve leave from 0.
  const float s = p / 4;
  return std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}
// The out curve turned round: equals 1 - outElastic(1 - t, p).
float inElastic(float t, float p = 0.3f) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = p / 4;
  t -= 1;
  return -(std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

// The array size is written out, so a missing row would still compile and leave a null name for
// easeFromName() to read.
const std::array<std::pair<Ease, const char*>, 31> kNames = {{
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},   {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},   {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},     {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"}, {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"}, {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

// The cast to unsigned char is needed because std::tolower is undefined for the negative values a
// plain char may hold.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

float evaluate(Ease e, float t) {
  // Times outside the range rest at the end values; this also keeps the Circ square roots from
  // negative arguments.
  t = std::clamp(t, 0.f, 1.f);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { const float u = t - 1; return 1 - u * u * u * u; }
    case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; const float u = t - 1; return 1 - 8 * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { const float u = t - 1; return 1 + u * u * u * u * u; }
    case Ease::InOutQuint: { if (t < 0.5f) return 16 * t * t * t * t * t; const float u = t - 1; return 1 + 16 * u * u * u * u * u; }
    // The power is still about 0.001 at t = 0, hence the explicit zero; OutExpo pins its end
    // likewise.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: { const float u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::InOutElastic:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      // Two half-height curves meet at 0.5; the period is a share of each half's own time.
      return t < 0.5f ? inElastic(2 * t, 0.45f) / 2 : 0.5f + outElastic(2 * t - 1, 0.45f) / 2;
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: { const float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the larger constant (about 2.595) keeps the
      // overshoot near 10 percent of the whole distance.
      const float s = kBack * 1.525f;
      if (t < 0.5f) { const float u = 2 * t; return u * u * ((s + 1) * u - s) / 2; }
      const float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    // At t = 0.25 this gives (1 - outBounce(0.5)) / 2 = 0.1171875.
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, which then moves linearly.
  return t;
}

// Lowers both sides before comparing, so "easeOutQuad" becomes "outquad" and matches the OutQuad
// row. An empty or unknown name, or "ease" alone, yields nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
  std::string n = lower(name);
  if (n.rfind("ease", 0) == 0) n = n.substr(4);
  // The hash-tween names put the direction first as well ("easeOutSine"); a few spell "linear" alone.
  for (const auto& [e, s] : kNames)
    if (lower(s) == n) return e;
  return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view easeName(Ease e) {
  for (const auto& [k, s] : kNames)
    if (k == e) return s;
  return "Linear";
}

}  // namespace eng
