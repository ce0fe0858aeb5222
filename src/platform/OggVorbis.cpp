#include "platform/OggVorbis.h"

#include <cstdlib>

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

float length(const std::filesystem::path& file) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &error, nullptr);
  if (!v) return 0;
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const unsigned frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  return info.sample_rate > 0 ? static_cast<float>(frames) / static_cast<float>(info.sample_rate) : 0.f;
}

Decoded decode(const std::filesystem::path& file) {
  Decoded out;
  short* data = nullptr;
  const int frames = stb_vorbis_decode_filename(file.string().c_str(), &out.channels, &out.rate, &data);
  if (frames <= 0 || !data || out.channels <= 0) {
    std::free(data);
    out = {};
    out.error = frames == -1 ? "cannot open the file" : "not a readable Ogg Vorbis stream";
    return out;
  }
  out.samples.assign(data, data + static_cast<std::size_t>(frames) * static_cast<std::size_t>(out.channels));
  std::free(data);
  return out;
}

}  // namespace eng::vorbis
