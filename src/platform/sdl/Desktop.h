#pragma once
// The desktop back end over SDL2: one window, letter-boxed to the game's aspect.
#include <memory>

#include "platform/Backend.h"

namespace eng {

class Engine;

struct DesktopOptions {
  int width = 1200;
  int height = 800;
  bool vsync = true;
};

// Opens the window and the sound device; nothing when the window cannot be opened.
std::unique_ptr<Backend> makeDesktopBackend(Engine& engine, const DesktopOptions& options);

}  // namespace eng
