#pragma once
// What a clip file holds, checked without decoding a sample: its format's headers and lengths, held
// against the size of the file, give the clip's length in seconds. One reader per format; the file's
// own first bytes say which format it is.
#include <string>
#include <string_view>

namespace eng {

struct ClipCheck {
  double seconds = 0;
  std::string problem;  // empty when the file is sound
};

// Any clip file, by the format its first bytes name.
ClipCheck checkClip(std::string_view bytes);
// A RIFF WAVE file of PCM samples.
ClipCheck checkWav(std::string_view bytes);
// An Ogg Vorbis file (its headers and its last page, as the decoder reads them).
ClipCheck checkOgg(std::string_view bytes);

}  // namespace eng
