/*
 * Validates PNG bytes without decompressing image data. The header check looks at the first 33
 * bytes and yields the dimensions. The full check begins with it, then walks the chunks in file
 * order, testing each one's name, length, checksum and place in the sequence until the end chunk.
 * Both answer through ImageCheck: either the size with an empty problem, or a problem with zero
 * dimensions.
 */
#include "platform/ImageCheck.h"

#include <algorithm>
#include <array>

namespace eng {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// CRC-32 as PNG defines it (ISO 3309), eight bytes at a step: every sprite of a scene is checked as it
// loads, so this runs over megabytes.
struct CrcTables {
  std::array<std::array<std::uint32_t, 256>, 8> t{};
  CrcTables() {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][n] = c;
    }
    // t[k][n] is the CRC contribution of byte n followed by k zero bytes, which lets crc32 look up
    // eight bytes independently and XOR the results. It builds on t[0], so the loop above must
    // finish first.
    for (std::size_t n = 0; n < 256; ++n)
      for (std::size_t k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  }
};

std::uint32_t crc32(const unsigned char* p, std::size_t n) {
  static const CrcTables tables;
  const auto& t = tables.t;
  std::uint32_t c = 0xFFFFFFFFu;
  for (; n >= 8; p += 8, n -= 8) {
    // Only the first four bytes mix with the running CRC. p[3] is cast before the shift because a
    // byte of 0x80 or more, moved up 24 bits, does not fit a signed int.
    const std::uint32_t lo = c ^ (p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
        t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  while (n--) c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t be32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

bool letters(const unsigned char* type) {
  for (int i = 0; i < 4; ++i)
    if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return false;
  return true;
}

// Bit depths each colour type allows.
bool depthFits(unsigned colour, unsigned depth) {
  switch (colour) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

}  // namespace

std::uint32_t pngCrc(std::string_view bytes) {
  return crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string pixelBudgetProblem(std::uint64_t width, std::uint64_t height) {
  if (width * height <= kMaxImagePixels) return "";
  return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
         std::to_string(kMaxImagePixels) + " a sprite may have";
}

ImageCheck checkPngHeader(std::string_view bytes) {
  ImageCheck r;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, p)) {
    r.problem = "not a PNG file";
    return r;
  }
  // 33 is the 8 signature bytes plus a 25-byte chunk: length, type, 13 data bytes and checksum.
  // The checksum is not compared here; checkPng does that in its walk.
  if (bytes.size() < 33 || be32(p + 8) != 13 || std::string_view(bytes.data() + 12, 4) != "IHDR") {
    r.problem = "broken PNG file: no header chunk";
    return r;
  }
  const unsigned char* h = p + 16;
  const std::uint32_t w = be32(h), ht = be32(h + 4);
  // After the two sizes come depth, colour type, compression, filter and interlace, one byte each.
  // The upper limits also keep the 64-bit product in pixelBudgetProblem from wrapping.
  if (w == 0 || ht == 0 || w > 0x7FFFFFFFu || ht > 0x7FFFFFFFu || !depthFits(h[9], h[8]) || h[10] != 0 ||
      h[11] != 0 || h[12] > 1) {
    r.problem = "broken PNG file: impossible header";
    return r;
  }
  if (std::string why = pixelBudgetProblem(w, ht); !why.empty()) {
    r.problem = why;
    return r;
  }
  r.width = w;
  r.height = ht;
  return r;
}

ImageCheck checkPng(std::string_view bytes) {
  ImageCheck r = checkPngHeader(bytes);
  if (!r.problem.empty()) return r;
  auto broken = [&](const std::string& why) {
    r = {};
    r.problem = "broken PNG file: " + why;
    return r;
  };
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const bool palette = p[16 + 9] == 3;
  bool sawPalette = false, sawData = false, dataEnded = false;
  for (std::size_t at = 8;;) {
    // The length check below bounds each advance, so `at` never passes the end and this
    // subtraction cannot wrap. 12 bytes is the smallest chunk: length, type and checksum around no
    // data.
    if (bytes.size() - at < 12) return broken(at == bytes.size() ? "cut short before its end chunk" : "cut short in a chunk");
    const std::uint32_t length = be32(p + at);
    const unsigned char* type = p + at + 4;
    const std::string name(reinterpret_cast<const char*>(type), 4);
    if (!letters(type)) return broken("a chunk without a name at byte " + std::to_string(at));
    // With 20 bytes left, a length of 8 passes and 9 fails. This must precede the checksum test,
    // which reads the data and the four bytes after it.
    if (length > 0x7FFFFFFFu || length > bytes.size() - at - 12)
      return broken("chunk " + name + " runs past the end of the file");
    if (crc32(type, length + 4) != be32(type + 4 + length)) return broken("chunk " + name + " fails its checksum");
    if (at == 8 && name != "IHDR") return broken("no header chunk");
    if (name == "IDAT") {
      if (dataEnded) return broken("image data split by other chunks");
      if (palette && !sawPalette) return broken("image data before the palette");
      sawData = true;
    } else if (sawData) {
      // In the order IDAT, tEXt, IDAT, the middle chunk sets this and the second IDAT is refused.
      dataEnded = true;
    }
    if (name == "PLTE") sawPalette = true;
    if (name == "IEND") {
      if (!sawData) return broken("no image data");
      return r;  // anything after the end chunk is not read by any decoder
    }
    // A critical chunk no decoder knows (an upper-case first letter) makes the image unreadable.
    if ((type[0] & 0x20) == 0 && name != "IHDR" && name != "PLTE" && name != "IDAT")
      return broken("unknown critical chunk " + name);
    if (at != 8 && name == "IHDR") return broken("a second header chunk");
    at += 12 + length;
  }
}

}  // namespace eng
