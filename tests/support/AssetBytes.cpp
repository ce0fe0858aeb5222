#include "support/AssetBytes.h"

#include <algorithm>

#include "platform/ImageCheck.h"

namespace test {

namespace {

void be32(std::string& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>(v >> s & 0xFF);
}
void le(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

void chunk(std::string& out, const std::string& type, const std::string& data) {
  be32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  be32(out, eng::pngCrc(body));
}

std::string header(std::uint32_t w, std::uint32_t h, bool interlaced = false) {
  std::string d;
  be32(d, w);
  be32(d, h);
  d += std::string{8, 6, 0, 0, static_cast<char>(interlaced)};  // 8-bit RGBA
  return d;
}

// Rows of grey pixels, each led by filter byte 0.
std::string rows(std::uint32_t w, std::uint32_t h) {
  std::string raw;
  for (std::uint32_t y = 0; y < h; ++y) raw += '\0' + std::string(w * 4, '\x80');
  return raw;
}

// The rows (each with filter byte 0) as a zlib stream of stored deflate blocks.
std::string zlibStored(const std::string& raw) {
  std::string z = "\x78\x01";
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z += static_cast<char>(at + n == raw.size() ? 1 : 0);
    le(z, static_cast<std::uint32_t>(n), 2);
    le(z, static_cast<std::uint32_t>(~n & 0xFFFF), 2);
    z += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  be32(z, b << 16 | a);
  return z;
}

}  // namespace

std::string pngBytes(std::uint32_t width, std::uint32_t height, bool interlaced) {
  std::string raw;
  if (!interlaced) raw = rows(width, height);
  // Adam7: each pass is a small image of its own (x0, y0, dx, dy); empty passes have no rows at all.
  const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  for (const auto& p : passes) {
    if (!interlaced) break;
    const std::uint32_t w = width > static_cast<std::uint32_t>(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
    const std::uint32_t h = height > static_cast<std::uint32_t>(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
    if (w && h) raw += rows(w, h);
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  chunk(out, "IHDR", header(width, height, interlaced));
  chunk(out, "IDAT", zlibStored(raw));
  chunk(out, "IEND", "");
  return out;
}

std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string out = pngBytes(4, 4);
  std::string fixed = out.substr(0, 8);
  chunk(fixed, "IHDR", header(width, height));
  return fixed + out.substr(fixed.size());
}

std::string wavBytes(double seconds) {
  const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate);
  std::string out = "RIFF";
  le(out, 36 + samples * 2, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, 1, 2);         // PCM
  le(out, 1, 2);         // mono
  le(out, rate, 4);
  le(out, rate * 2, 4);  // bytes a second
  le(out, 2, 2);         // bytes a frame
  le(out, 16, 2);        // bits a sample
  out += "data";
  le(out, samples * 2, 4);
  out += std::string(samples * 2, '\0');
  return out;
}

}  // namespace test
