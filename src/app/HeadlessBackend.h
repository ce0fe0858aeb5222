#pragma once
// The back end of tests and command-line runs: no window, no sound device, a fixed frame of 1/fps s
// (60 unless --fps says otherwise). Without a script nobody touches the screen, so the pointer stays
// up where it was.
#include "platform/Backend.h"

namespace app {

class HeadlessBackend : public eng::Backend {
 public:
  static constexpr int kDefaultFps = 60;

  explicit HeadlessBackend(int fps = kDefaultFps) : frameSeconds_(1.f / static_cast<float>(fps)) {}

  bool pollInput(eng::Engine& engine) override;
  float frameSeconds() override { return frameSeconds_; }
  void present(eng::Engine&) override {}

 private:
  float frameSeconds_;
};

}  // namespace app
