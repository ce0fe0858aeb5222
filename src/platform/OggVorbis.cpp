#include "platform/OggVorbis.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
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
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace eng::vorbis {

namespace {

// What a clip may be: far beyond the game's 32 s of music.
constexpr unsigned kMaxSeconds = 600;
constexpr unsigned kMaxRate = 384000;

const unsigned char* data(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
int size(std::string_view bytes) { return static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)); }

// An open stream whose decoder works inside a fixed arena: stb_vorbis sizes some tables from the
// headers unchecked, so a small file could otherwise ask for gigabytes; here it is refused instead.
constexpr int kArenaBytes = 4 << 20;  // a real clip needs a few hundred kilobytes
struct Stream {
  std::unique_ptr<char[]> arena{new char[kArenaBytes]};
  stb_vorbis* v = nullptr;
  explicit Stream(std::string_view bytes) {
    const stb_vorbis_alloc alloc{arena.get(), kArenaBytes};
    int error = 0;
    v = stb_vorbis_open_memory(data(bytes), size(bytes), &error, &alloc);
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
