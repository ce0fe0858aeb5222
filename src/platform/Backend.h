#pragma once
// What drives an Engine: delivers input, tells the frame time, and shows the result. The headless
// back end lives in the app; the desktop one (SDL2) in platform/sdl.
#include <filesystem>

namespace eng {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  // Puts this frame's pointer and back key into engine.input(); false once the window was closed.
  virtual bool pollInput(Engine& engine) = 0;
  // Real seconds that the coming frame stands for (fixed 1/60 headless; the real clock on desktop).
  virtual float frameSeconds() = 0;
  // Draws and mixes the frame that just ran.
  virtual void present(Engine& engine) = 0;
  // Frames whose picture was drawn: one that would show what the window already holds is not drawn
  // again (0 where nothing is drawn).
  virtual long picturesDrawn() const { return 0; }
  // Writes the last presented frame as a PNG; false if this back end cannot.
  virtual bool screenshot(Engine&, const std::filesystem::path&) { return false; }
};

}  // namespace eng
