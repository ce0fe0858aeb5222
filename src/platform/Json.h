#pragma once
// JSON text as the game reads it: strict, with two faults refused that the library lets through. A
// key given twice in one object (the library keeps the last) is a bad file, not a choice; and a NUL
// byte, where the library stops reading and drops the rest of the text unseen.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace eng {

struct JsonError : std::runtime_error {
  enum class Kind { Syntax, NumberTooLarge, DuplicateKey, NulByte };
  JsonError(Kind k, std::size_t at, const std::string& what) : std::runtime_error(what), kind(k), byte(at) {}
  Kind kind;
  std::size_t byte;  // where it was found, counted from 1 (0 when unknown)
};

// The value of `text`; throws JsonError, whose message quotes at most 80 characters of the text.
nlohmann::json parseJson(std::string_view text);

}  // namespace eng
