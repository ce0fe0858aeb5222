#pragma once
// The desktop back end over SDL2: one window, the game's view whole in it and filled around.
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace eng {

class Engine;

struct DesktopOptions {
  int width = 1200;
  int height = 800;
  bool vsync = true;
  // Where presenting does not wait for the display (no vsync, or a driver that ignores it), sleep
  // until the next frame is due, 60 a second, so an idle screen costs little. Off for tests and
  // benchmarks, which drive frames as fast as they can.
  bool paced = false;
};

// The smallest window: half the first one, where the smallest captions still read.
inline constexpr int kMinWindowWidth = 600;
inline constexpr int kMinWindowHeight = 400;

// The system's (in a browser, the browser's) preferred languages, most wanted first, as codes such as
// "de-AT" or "fr"; empty when it says none.
std::vector<std::string> preferredLanguages();

// Opens the window and the sound device; nothing when the window cannot be opened.
std::unique_ptr<Backend> makeDesktopBackend(Engine& engine, const DesktopOptions& options);

}  // namespace eng
