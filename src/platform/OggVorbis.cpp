#include "platform/OggVorbis.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Files.h"

// stb_vorbis is C written to compile as C++ too; its own warnings are not ours to mend.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wshadow"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
// Faults of stb_vorbis's own arithmetic are mended in our copy (third_party/stb_vorbis/README.md);
// what is met here is how it treats memory. It sizes some tables from a file's headers unchecked, in an int that can overflow: every
// allocation it makes goes through this bound, so a small file can neither ask for gigabytes nor, by
// a size gone negative, for what a plain malloc takes as huge and refuses only by luck. The memory
// comes zeroed: when a damaged header stops it halfway, stb_vorbis frees every table it might have
// made, and those it never filled in must read as null.
static void* stbBoundedMalloc(std::size_t bytes) { return bytes <= (256u << 20) ? std::calloc(1, bytes) : nullptr; }
#define malloc(bytes) stbBoundedMalloc(bytes)
#include <stb_vorbis.h>
#undef malloc
#pragma GCC diagnostic pop

namespace eng::vorbis {

namespace {

// What a clip may be: far beyond the game's 32 s of music.
constexpr unsigned kMaxSeconds = 600;
constexpr unsigned kMaxRate = 384000;
// Samples made room for at once on a stream's word (64 MB); a longer one grows as it decodes.
constexpr std::size_t kMostReserved = std::size_t{32} << 20;

const unsigned char* data(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
int size(std::string_view bytes) { return static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)); }

// Whether every comment header ("\x03vorbis", then the vendor's length and text, then the number of
// comments, each at least 4 bytes) fits in the file. stb_vorbis allocates the comment list from the
// count before reading a comment, and when that allocation fails, frees a list it never had.
bool commentsFit(std::string_view bytes) {
  const std::string_view mark("\x03vorbis", 7);
  auto le32 = [&](std::size_t at) {
    const auto* p = data(bytes) + at;
    return static_cast<std::uint64_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
  };
  for (std::size_t at = bytes.find(mark); at != std::string_view::npos; at = bytes.find(mark, at + 1)) {
    const std::size_t vendorAt = at + mark.size();
    if (bytes.size() - vendorAt < 4) return false;
    const std::uint64_t countAt = vendorAt + 4 + le32(vendorAt);
    if (countAt + 4 > bytes.size()) return false;
    if (le32(static_cast<std::size_t>(countAt)) * 4 > bytes.size() - countAt - 4) return false;
  }
  return true;
}

// An open stream, closed with its owner.
struct Stream {
  stb_vorbis* v = nullptr;
  explicit Stream(std::string_view bytes) {
    int error = 0;
    if (commentsFit(bytes)) v = stb_vorbis_open_memory(data(bytes), size(bytes), &error, nullptr);
  }
  ~Stream() {
    if (v) stb_vorbis_close(v);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
};

}  // namespace

float lengthOf(std::string_view bytes) {
  Stream s(bytes);
  if (!s.v) return 0;
  const stb_vorbis_info info = stb_vorbis_get_info(s.v);
  const unsigned frames = stb_vorbis_stream_length_in_samples(s.v);
  return info.sample_rate > 0 ? static_cast<float>(frames) / static_cast<float>(info.sample_rate) : 0.f;
}

float length(const std::filesystem::path& file) {
  std::string bytes;
  return readRegularFile(file, filecap::kClip, bytes).empty() ? lengthOf(bytes) : 0.f;
}

Decoded decodeFrom(std::string_view bytes) {
  Decoded out;
  Stream s(bytes);
  stb_vorbis* v = s.v;
  const stb_vorbis_info info = v ? stb_vorbis_get_info(v) : stb_vorbis_info{};
  if (!v || info.channels <= 0 || info.sample_rate == 0 || info.sample_rate > kMaxRate) {
    out.error = "not a readable Ogg Vorbis stream";
    return out;
  }
  out.channels = info.channels;
  out.rate = static_cast<int>(info.sample_rate);
  // Page by page, as the library's own whole-file decode does, but no further than a clip may last:
  // a small file of coded silence can otherwise unpack into gigabytes.
  const std::size_t most = static_cast<std::size_t>(kMaxSeconds) * info.sample_rate * static_cast<std::size_t>(info.channels);
  // Room for the length the last page claims, made once: grown by doubling, the samples of a 32 s
  // clip were copied some twenty times and held twice at the last step. A false claim costs address
  // space alone (the pages are touched as they fill), and is bounded.
  const std::size_t claimed = static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(v)) * static_cast<std::size_t>(info.channels);
  out.samples.reserve(std::min({claimed, most, kMostReserved}));
  std::vector<short> chunk(4096 * static_cast<std::size_t>(info.channels));
  for (;;) {
    const int frames = stb_vorbis_get_samples_short_interleaved(v, info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    if (out.samples.size() > most) {
      out = {};
      out.error = "longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
      break;
    }
  }
  if (out.samples.empty() && out.error.empty()) {
    out = {};
    out.error = "not a readable Ogg Vorbis stream";
  }
  return out;
}

Decoded decode(const std::filesystem::path& file) {
  std::string bytes;
  if (std::string why = readRegularFile(file, filecap::kClip, bytes); !why.empty()) {
    Decoded out;
    out.error = "cannot open the file (" + why + ")";
    return out;
  }
  return decodeFrom(bytes);
}

}  // namespace eng::vorbis
