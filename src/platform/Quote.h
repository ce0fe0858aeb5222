#pragma once
// What a message names, fit for one line: at most 80 characters of it (then "…"), and control
// characters written as escapes, so that a 50 MB name or a name with a line break in it still gives
// one short line.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

constexpr std::size_t kQuotedChars = 80;

// `s` shortened and escaped.
std::string shortened(std::string_view s, std::size_t chars = kQuotedChars);
// The same in double quotes: "s".
std::string inQuotes(std::string_view s, std::size_t chars = kQuotedChars);

}  // namespace eng
