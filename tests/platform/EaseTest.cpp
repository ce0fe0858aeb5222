/*
 * Checks the engine's easing functions against reference equations that take time, start, change
 * and duration. cases() pairs each ease with its equation, and the tests walk that table to
 * compare sampled values, the two ends and the round trip through names. The engine works on a
 * fraction and returns a fraction of the change, so the comparison scales its result by hand.
 * Further tests pin down the overshoot of the back eases, the swing of the elastic one and the
 * spellings a name may have.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ease.h"

namespace {

using eng::Ease;
constexpr double kPi = 3.14159265358979323846;

// The easing equations in their original form: time t of duration d, start b, change c; double
// precision. Written from the published equations, not from the engine's code.
using Penner = std::function<double(double t, double b, double c, double d)>;

// Four arcs of one parabola. The first condition also divides t by d, so the later branches work
// on the fraction. As 7.5625 is 2.75 squared, the first arc reaches exactly 1 at t = 1 / 2.75. At
// the end t becomes 0.125 / 2.75, whose square times 7.5625 is 0.015625, and adding 0.984375 gives
// 1.
double outBounce(double t, double b, double c, double d) {
  if ((t /= d) < 1 / 2.75) return c * (7.5625 * t * t) + b;
  // Shifting by the middle of the arc puts its lowest point there: at 1.5 / 2.75 the value is
  // 0.75, and it is 1 at both borders.
  if (t < 2 / 2.75) { t -= 1.5 / 2.75; return c * (7.5625 * t * t + .75) + b; }
  if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return c * (7.5625 * t * t + .9375) + b; }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + .984375) + b;
}
// The outward bounce mirrored in time and in value. The inner call starts from 0 because b is
// added outside; passed inside, it would be subtracted.
double inBounce(double t, double b, double c, double d) { return c - outBounce(d - t, 0, c, d) + b; }

double inElastic(double t, double b, double c, double d) {
  // The start needs its own case: the formula leaves about -0.0005 * c there, since 2^-10 is small
  // but not zero.
  if (t == 0) return b;
  if ((t /= d) == 1) return b + c;
  // With a equal to c the arcsine is a quarter turn, so s is p / 4. The change c must not be zero,
  // or c / a is not a number.
  const double p = d * .3, a = c, s = p / (2 * kPi) * std::asin(c / a);
  t -= 1;
  return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double outElastic(double t, double b, double c, double d) {
  if (t == 0) return b;
  // Here it is the end that needs the exact case: the decaying wave would still be about 0.0005 *
  // c away from the target.
  if ((t /= d) == 1) return b + c;
  const double p = d * .3, a = c, s = p / (2 * kPi) * std::asin(c / a);
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
double inOutElastic(double t, double b, double c, double d) {
  if (t == 0) return b;
  // Dividing by half the duration makes t run from 0 to 2, so the end is at 2 and the halves meet
  // at 1. There the second formula gives -c / 2 + c + b, the middle of the change.
  if ((t /= d / 2) == 2) return b + c;
  const double p = d * (.3 * 1.5), a = c, s = p / (2 * kPi) * std::asin(c / a);
  if (t < 1) {
    t -= 1;
    return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
  }
  t -= 1;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * .5 + c + b;
}

struct EaseCase {
  Ease ease;
  Penner f;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The lambdas can use s without capturing it because it is static.
const std::vector<EaseCase>& cases() {
  static const double s = 1.70158;
  static const std::vector<EaseCase> all = {
      {Ease::Linear, [](double t, double b, double c, double d) { return c * t / d + b; }},
      {Ease::InQuad, [](double t, double b, double c, double d) { t /= d; return c * t * t + b; }},
      {Ease::OutQuad, [](double t, double b, double c, double d) { t /= d; return -c * t * (t - 2) + b; }},
      {Ease::InOutQuad, [](double t, double b, double c, double d) {
         // The in-out equations share this split, with t running from 0 to 2. At 0.3 of the way t
         // is 0.6 and the result 0.18 of the change; at 0.7 it is 0.4 after the shift, which gives
         // 0.82, the mirror image.
         if ((t /= d / 2) < 1) return c / 2 * t * t + b;
         t -= 1;
         return -c / 2 * (t * (t - 2) - 1) + b;
       }},
      {Ease::InCubic, [](double t, double b, double c, double d) { t /= d; return c * t * t * t + b; }},
      {Ease::OutCubic, [](double t, double b, double c, double d) { t = t / d - 1; return c * (t * t * t + 1) + b; }},
      {Ease::InOutCubic, [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
         // Leaves t between -1 and 0, rising to 0 at the end. At 0.7 of the way it is -0.6, and
         // (-0.216 + 2) / 2 = 0.892.
         t -= 2;
         return c / 2 * (t * t * t + 2) + b;
       }},
      {Ease::InQuart, [](double t, double b, double c, double d) { t /= d; return c * t * t * t * t + b; }},
      {Ease::OutQuart, [](double t, double b, double c, double d) { t = t / d - 1; return -c * (t * t * t * t - 1) + b; }},
      {Ease::InOutQuart, [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
         t -= 2;
         // An even power loses the sign of t, so the sign is turned outside; the odd powers need
         // no such change.
         return -c / 2 * (t * t * t * t - 2) + b;
       }},
      {Ease::InQuint, [](double t, double b, double c, double d) { t /= d; return c * t * t * t * t * t + b; }},
      {Ease::OutQuint, [](double t, double b, double c, double d) { t = t / d - 1; return c * (t * t * t * t * t + 1) + b; }},
      {Ease::InOutQuint, [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
         t -= 2;
         return c / 2 * (t * t * t * t * t + 2) + b;
       }},
      {Ease::InSine, [](double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }},
      {Ease::OutSine, [](double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; }},
      {Ease::InOutSine, [](double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }},
      {Ease::InExpo, [](double t, double b, double c, double d) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }},
      {Ease::OutExpo, [](double t, double b, double c, double d) { return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b; }},
      {Ease::InOutExpo, [](double t, double b, double c, double d) {
         // Both ends are exact cases because a power of two never reaches zero; at t = 0 the
         // formula would give c / 2 * 2^-10 instead of nothing.
         if (t == 0) return b;
         if (t == d) return b + c;
         if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
         t -= 1;
         return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
       }},
      {Ease::InCirc, [](double t, double b, double c, double d) { t /= d; return -c * (std::sqrt(1 - t * t) - 1) + b; }},
      {Ease::OutCirc, [](double t, double b, double c, double d) { t = t / d - 1; return c * std::sqrt(1 - t * t) + b; }},
      {Ease::InOutCirc, [](double t, double b, double c, double d) {
         if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
         // The shift keeps t within -1 and 0, so the root is never taken of a negative number.
         t -= 2;
         return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
       }},
      {Ease::InElastic, inElastic},
      {Ease::OutElastic, outElastic},
      {Ease::InOutElastic, inOutElastic},
      {Ease::InBack, [](double t, double b, double c, double d) { t /= d; return c * t * t * ((s + 1) * t - s) + b; }},
      {Ease::OutBack, [](double t, double b, double c, double d) {
         t = t / d - 1;
         return c * (t * t * ((s + 1) * t + s) + 1) + b;
       }},
      {Ease::InOutBack, [](double t, double b, double c, double d) {
         // The larger factor, about 2.595, applies to both halves, so the dip at the start and the
         // overshoot at the end are equal in size.
         const double s2 = s * 1.525;
         if ((t /= d / 2) < 1) return c / 2 * (t * t * ((s2 + 1) * t - s2)) + b;
         t -= 2;
         return c / 2 * (t * t * ((s2 + 1) * t + s2) + 2) + b;
       }},
      {Ease::InBounce, inBounce},
      {Ease::OutBounce, outBounce},
      {Ease::InOutBounce, [](double t, double b, double c, double d) {
         // Each half is a whole bounce at double speed and half height, started from 0. The second
         // one adds c * .5 to begin where the first ended.
         if (t < d / 2) return inBounce(t * 2, 0, c, d) * .5 + b;
         return outBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
       }},
  };
  return all;
}

TEST(Ease, EveryEaseMatchesTheStandardEquation) {
  // A tween of 2 s from -2 by +5, so that the normalisation of time and value is checked too.
  const double b = -2, c = 5, d = 2;
  // The points fall in all four arcs of the bounce, whose borders lie near 0.364, 0.727 and 0.909,
  // and include both ends and the middle, where the in-out eases change formula.
  const double fractions[] = {0, 0.05, 0.2, 0.3, 0.45, 0.5, 0.55, 0.7, 0.85, 0.9, 0.98, 1};
  // Linear, and ten families with an In, an Out and an InOut form each.
  ASSERT_EQ(cases().size(), 31u) << "every ease of the enum has a reference";
  for (const auto& [ease, f] : cases()) {
    for (double u : fractions) {
      const double expected = f(u * d, b, c, d);
      // The engine's result is a fraction of the change: Linear at 0.5 gives -2 + 5 * 0.5 = 0.5.
      // It takes a float, which is why the tolerance is wider than double precision would need.
      const double got = b + c * eng::evaluate(ease, static_cast<float>(u));
      EXPECT_NEAR(got, expected, 1e-4) << eng::easeName(ease) << " at t = " << u;
    }
  }
}

TEST(Ease, BackOvershootsByTenPercent) {
  // 1.70158 is the overshoot that peaks 10 % past the target.
  double peak = 0, dip = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = i / 1000.f;
    peak = std::max<double>(peak, eng::evaluate(Ease::OutBack, t));
    dip = std::min<double>(dip, eng::evaluate(Ease::InBack, t));
  }
  EXPECT_NEAR(peak, 1.0998, 5e-4);
  EXPECT_NEAR(dip, -0.0998, 5e-4);
}

TEST(Ease, ElasticSwingsWithAPeriodOfThreeTenths) {
  // OutElastic crosses its target every half period, 0.15, from a quarter period (0.075) on,
  // overshooting and undershooting in turn.
  for (int k = 0; k < 6; ++k) {
    const float crossing = 0.075f + 0.15f * k;
    EXPECT_NEAR(eng::evaluate(Ease::OutElastic, crossing), 1.f, 1e-5) << "crossing " << k;
    // A quarter period after a crossing the sine is at its extreme. For k = 0 that is t = 0.15,
    // where the value lies 2^-1.5, about 0.35, above the target; the next swing goes below.
    const float between = eng::evaluate(Ease::OutElastic, crossing + 0.075f) - 1.f;
    EXPECT_EQ(between > 0, k % 2 == 0) << "swing " << k;
  }
}

TEST(Ease, EveryEaseRunsFromZeroToOne) {
  for (const auto& c : cases()) {
    // The tolerance is far below the 0.0005 to 0.001 that the exponential and elastic formulas
    // leave at one end, so an ease without exact ends fails here.
    EXPECT_NEAR(eng::evaluate(c.ease, 0), 0.f, 1e-6) << eng::easeName(c.ease);
    EXPECT_NEAR(eng::evaluate(c.ease, 1), 1.f, 1e-6) << eng::easeName(c.ease);
  }
}

TEST(Ease, NamesAreMatchedWithOrWithoutTheEasePrefixAndCase) {
  struct Named {
    const char* name;
    std::optional<Ease> ease;
  };
  // The last rows are near misses: the bare prefix names no ease, and a valid name with more
  // letters after it must not match by its beginning.
  const Named names[] = {
      {"linear", Ease::Linear},          {"Linear", Ease::Linear},
      {"easeOutSine", Ease::OutSine},    {"easeoutsine", Ease::OutSine},
      {"OutQuad", Ease::OutQuad},        {"easeOutQuad", Ease::OutQuad},
      {"easeOutElastic", Ease::OutElastic}, {"easeInOutBack", Ease::InOutBack},
      {"EASEINBOUNCE", Ease::InBounce},  {"InOutExpo", Ease::InOutExpo},
      {"spring", std::nullopt},          {"", std::nullopt},
      {"ease", std::nullopt},            {"easeOutQuadratic", std::nullopt},
  };
  for (const auto& n : names) EXPECT_EQ(eng::easeFromName(n.name), n.ease) << '"' << n.name << '"';
  for (const auto& c : cases()) EXPECT_EQ(eng::easeFromName(eng::easeName(c.ease)), c.ease);
}

}  // namespace
