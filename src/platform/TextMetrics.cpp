/*
 * Works out how large a text block is and where its left edge falls, from built-in glyph widths
 * alone, without loading a font or drawing anything. textExtent turns the wrap width into font
 * sizes, and lineWidths splits the text into lines, measuring each piece by decoding UTF-8 and
 * adding up table widths. All of that runs in units of one font size; only the last step of
 * textExtent scales back to the units of the font size. textLeft is separate: it takes a width
 * already in those scaled units. Nothing here keeps state between calls.
 */
#include "platform/TextMetrics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/UI.h"

namespace eng {

namespace {

// Advance widths of the game's two fonts (DejaVu Sans, regular and bold) in thousandths of the font
// size, for U+0020 to U+024F (Basic Latin to Latin Extended-B), as SDL_ttf reports them at 1000 px; 0 where
// the font has no glyph. Other characters count as an average letter. One line is 1.165 font sizes
// high, as the painter's text images are.
constexpr int kFirst = 0x20, kLast = 0x24F;
// Indexed by code point minus kFirst, 16 entries a row, so 'A' (0x41) is entry 33, 684. The order
// of entries must match kBold. From U+0100 on, every entry in both tables is 0 and falls back to
// kUnknown.
constexpr int kRegular[kLast - kFirst + 1] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    318, 401, 636, 636, 636, 636, 337, 500, 500, 1000, 471, 612, 838, 361, 1000, 500,
    500, 838, 401, 401, 500, 636, 636, 318, 500, 401, 471, 612, 969, 969, 969, 531,
    684, 684, 684, 684, 684, 684, 974, 698, 632, 632, 632, 632, 295, 295, 295, 295,
    775, 748, 787, 787, 787, 787, 787, 838, 787, 732, 732, 732, 732, 611, 605, 630,
    613, 613, 613, 613, 613, 613, 982, 550, 615, 615, 615, 615, 278, 278, 278, 278,
    612, 634, 612, 612, 612, 612, 612, 838, 612, 634, 634, 634, 634, 592, 635, 592,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
constexpr int kBold[kLast - kFirst + 1] = {
    348, 456, 521, 838, 696, 1002, 872, 306, 457, 457, 523, 838, 380, 415, 380, 365,
    696, 696, 696, 696, 696, 696, 696, 696, 696, 696, 400, 400, 838, 838, 838, 580,
    1000, 774, 762, 734, 830, 683, 683, 821, 837, 372, 372, 775, 637, 995, 837, 850,
    733, 850, 770, 720, 682, 812, 774, 1103, 771, 724, 725, 457, 365, 457, 838, 500,
    500, 675, 716, 593, 716, 678, 435, 716, 712, 343, 343, 665, 343, 1042, 712, 687,
    716, 716, 493, 595, 478, 712, 652, 924, 645, 652, 582, 712, 365, 712, 838, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    348, 456, 696, 696, 636, 696, 365, 500, 500, 1000, 564, 646, 838, 415, 1000, 500,
    500, 838, 438, 438, 500, 736, 636, 380, 500, 438, 564, 646, 1035, 1035, 1035, 580,
    774, 774, 774, 774, 774, 774, 1085, 734, 683, 683, 683, 683, 372, 372, 372, 372,
    838, 837, 850, 850, 850, 850, 850, 838, 850, 812, 812, 812, 812, 724, 738, 719,
    675, 675, 675, 675, 675, 675, 1048, 593, 678, 678, 678, 678, 343, 343, 343, 343,
    687, 712, 687, 687, 687, 687, 687, 838, 687, 712, 712, 712, 712, 652, 716, 652,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
constexpr float kLineSkip = 1.165f;
// In font sizes, like the result of advance: at font size 40 such a character takes 24 units.
constexpr float kUnknown = 0.6f;

// One code point from UTF-8 (a broken byte counts as one unknown character).
char32_t next(const std::string& s, std::size_t& i) {
  // Needs i < s.size(). At least one byte is always consumed, which is what lets the loop in width
  // end. The unsigned cast keeps bytes from 0x80 up from comparing as negative.
  const auto b = static_cast<unsigned char>(s[i++]);
  // The lead byte tells how many continuation bytes follow; its remaining low bits start the code
  // point. For "é", 0xC3 0xA9: one more byte, 0x03 shifted by 6 plus 0x29 gives 0xE9.
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = more == 3 ? b & 0x07u : more == 2 ? b & 0x0Fu : more == 1 ? b & 0x1Fu : b;
  // Stops early at the end of the string or at a byte that is no continuation, leaving that byte
  // to be read as the next character.
  for (; more > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --more)
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  return c;
}

float advance(char32_t c, bool bold) {
  // Must come before the lookup, as it keeps the index inside the table. Control characters such
  // as a tab land here too.
  if (c < kFirst || c > kLast) return kUnknown;
  const int a = (bold ? kBold : kRegular)[c - kFirst];
  return a > 0 ? static_cast<float>(a) / 1000.f : kUnknown;
}

// Plain sum of advances, without kerning: "Hi" in regular is 0.752 + 0.278 = 1.03. The loop has no
// step of its own because next moves i.
float width(const std::string& s, bool bold) {
  float w = 0;
  for (std::size_t i = 0; i < s.size();) w += advance(next(s, i), bold);
  return w;
}

// Lines as SDL_ttf wraps them: at line breaks, then at the last space that fits the wrap width, or
// inside a word too long for a line. Widths in font sizes.
std::vector<float> lineWidths(const std::string& text, bool bold, float wrap) {
  std::vector<float> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string para = text.substr(start, end - start);
    // No wrap width: each paragraph is one line, however long.
    if (wrap <= 0) {
      lines.push_back(width(para, bold));
    } else {
      float line = 0, space = advance(U' ', bold);
      bool empty = true;
      std::size_t i = 0;
      // Runs up to and including i == para.size(), so an empty paragraph still yields a line of
      // width 0, and a trailing space is counted through the empty word after it.
      while (i <= para.size()) {
        const std::size_t sp = std::min(para.find(' ', i), para.size());
        float word = width(para.substr(i, sp - i), bold);
        if (!empty && line + space + word > wrap) {
          lines.push_back(line);
          line = 0, empty = true;
        }
        // A word of 2.5 with wrap 1 gives two full lines and leaves 0.5 to start the next, which
        // later words can join. Needs wrap > 0 to end.
        while (empty && word > wrap) {  // a word longer than a line is cut where the line is full
          lines.push_back(wrap);
          word -= wrap;
        }
        line += (empty ? 0.f : space) + word;
        empty = false;
        i = sp + 1;
      }
      lines.push_back(line);
    }
    // Tested after the push, so the result is never empty and text ending in a line break gets a
    // last line of width 0.
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

Vec2 textExtent(const Text& t) {
  if (t.text.empty() || t.fontSize <= 0) return {0.f, 0.f};
  const float wrap = t.size.x > 0 ? t.size.x / t.fontSize : 0.f;
  // Holds at least one line, so taking the maximum below is valid.
  const std::vector<float> lines = lineWidths(t.text, t.bold, wrap);
  float w = *std::max_element(lines.begin(), lines.end());
  if (wrap > 0 && lines.size() > 1) w = wrap;  // a wrapped image is as wide as its wrap width
  // With size.x 200 and font size 40, wrap is 5; two lines give 200 by 1.165 * 2 * 40 = 93.2.
  return Vec2(w, kLineSkip * static_cast<float>(lines.size())) * t.fontSize;
}

// Left edge relative to the text's origin. With size.x the box is centred on the origin: for 200
// and width 120, left gives -100, right -20, centre -60. Without it the text hangs from the origin
// itself: 0, -120, -60.
float textLeft(const Text& t, float width) {
  const bool wrap = t.size.x > 0;
  switch (t.align) {
    case TextAlign::Left: return wrap ? -t.size.x / 2 : 0.f;
    case TextAlign::Right: return wrap ? t.size.x / 2 - width : -width;
    case TextAlign::Center: break;
  }
  return -width / 2;
}

}  // namespace eng
