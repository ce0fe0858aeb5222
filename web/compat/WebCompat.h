// Included first in every file of the browser build: what the browser compiler's C++ library lacks
// of C++20 and the game uses. Keep it this small; docs/web.md lists what the web build cannot take.
#pragma once
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
// Floating-point from_chars: the strict parse (no spaces, no trailing text) that the game relies on.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '+') return {first, errc::invalid_argument};
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  value = v;
  return {first + (end - text.c_str()), errc()};
}
}  // namespace std
