/*
 * Turns text into a short one-line form for messages in a single pass, counting UTF-8 characters
 * rather than bytes.
 */
#include "platform/Quote.h"

#include <cstdio>

namespace eng {

std::string shortened(std::string_view s, std::size_t chars) {
  std::string out;
  std::size_t seen = 0;  // characters (UTF-8 sequences) taken
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const bool continues = (c & 0xC0) == 0x80;
    // Tested at the first byte of a character, so the cut falls between characters; exactly
    // `chars` of them get no ellipsis.
    if (!continues && seen++ == chars) {
      out += "\u2026";
      break;
    }
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string inQuotes(std::string_view s, std::size_t chars) { return "\"" + shortened(s, chars) + "\""; }

}  // namespace eng
