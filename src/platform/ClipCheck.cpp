#include "platform/ClipCheck.h"

#include <cstdint>

#include "platform/OggVorbis.h"
#include "platform/Quote.h"

namespace eng {

namespace {

std::uint32_t le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
unsigned le16(const unsigned char* p) { return p[0] | p[1] << 8; }

}  // namespace

ClipCheck checkClip(std::string_view bytes) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return checkWav(bytes);
  if (bytes.substr(0, 4) == "OggS") return checkOgg(bytes);
  return {0, "neither a WAV nor an Ogg Vorbis file"};
}

ClipCheck checkOgg(std::string_view bytes) {
  const double seconds = vorbis::lengthOf(bytes);
  if (!(seconds > 0)) return {0, "broken Ogg Vorbis file: no readable stream"};
  // Even silence takes some bytes a second to code: a length the file could not hold is a lie of its
  // last page (which gives the stream's length), not sound.
  if (seconds > static_cast<double>(bytes.size()))
    return {0, "broken Ogg Vorbis file: it claims " + std::to_string(static_cast<long long>(seconds)) + " s in " +
                   std::to_string(bytes.size()) + " bytes"};
  return {seconds, ""};
}

ClipCheck checkWav(std::string_view bytes) {
  auto broken = [](const std::string& why) { return ClipCheck{0, "broken WAV file: " + why}; };
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return {0, "not a WAV file"};
  // The RIFF chunk holds the rest of the file; a size claiming more is a file cut short.
  const std::uint64_t riff = le32(p + 4);
  if (riff + 8 > bytes.size()) return broken("it claims " + std::to_string(riff + 8) + " bytes, the file holds " +
                                             std::to_string(bytes.size()));
  // A RIFF size under 4 ends the chunk before its first header: no chunk is read past `end`.
  const std::size_t end = static_cast<std::size_t>(riff + 8);
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at <= end && end - at >= 8;) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = le32(p + at + 4);
    const std::size_t data = at + 8;
    if (size > end - data)
      return broken("chunk " + inQuotes(id) + " claims " + std::to_string(size) + " bytes, " +
                    std::to_string(end - data) + " are left");
    if (id == "fmt ") {
      if (size < 16) return broken("format chunk too short");
      const unsigned format = le16(p + data), channels = le16(p + data + 2), bits = le16(p + data + 14);
      const std::uint32_t rate = le32(p + data + 4), block = le16(p + data + 12);
      byteRate = le32(p + data + 8);
      // Integer or float PCM (0xFFFE: the extensible header, whose samples are described the same way).
      if (format != 1 && format != 3 && format != 0xFFFE) return broken("samples not in PCM");
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return broken("impossible format");
      if (block != channels * bits / 8 || byteRate != rate * block) return broken("its rates do not agree");
    } else if (id == "data") {
      if (!byteRate) return broken("samples before their format");
      return {static_cast<double>(size) / byteRate, ""};
    }
    at = data + static_cast<std::size_t>(size) + (size & 1);
    if (at > end) break;
  }
  return broken("no samples");
}

}  // namespace eng
