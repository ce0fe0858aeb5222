#pragma once
// The frame rates besides 60 that the tests play the game at, to hold it to playing the same: a busy
// old phone (30), a busy desktop (50), most new phones and their browsers (120), fast screens (144).
//
//   INSTANTIATE_TEST_SUITE_P(Rates, MyTest, ::testing::ValuesIn(test::kFrameRates), test::rateName);
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace test {

struct FrameRate {
  const char* name;
  int fps;
};

inline void PrintTo(const FrameRate& r, std::ostream* os) { *os << r.name; }

inline constexpr FrameRate kFrameRates[] = {
    {"Thirty", 30}, {"Fifty", 50}, {"HundredTwenty", 120}, {"HundredFortyFour", 144}};

inline std::string rateName(const ::testing::TestParamInfo<FrameRate>& info) { return info.param.name; }

}  // namespace test
