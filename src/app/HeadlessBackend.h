#pragma once
// The back end of tests and command-line runs: no window, no sound device, 1/60 s per frame. Without a
// script nobody touches the screen, so the pointer stays up where it was.
#include "platform/Backend.h"

namespace app {

class HeadlessBackend : public eng::Backend {
 public:
  static constexpr float kFrameSeconds = 1.f / 60.f;

  bool pollInput(eng::Engine& engine) override;
  float frameSeconds() override { return kFrameSeconds; }
  void present(eng::Engine&) override {}
};

}  // namespace app
