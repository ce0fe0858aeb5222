// The game executable: parses the command line and hands over to the runner.
#include <filesystem>
#include <iostream>

#include "app/Options.h"
#include "app/Runner.h"

#ifdef REPAIRSHOP_HAS_DESKTOP
#include "platform/sdl/Desktop.h"
#endif

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "repairshop: " << error << " (see repairshop --help)\n";
    return app::kExitBadArguments;
  }
  if (options->help) {
    std::cout << app::usage();
    return app::kExitOk;
  }

  app::RunSetup setup;
  // The running file itself, so that assets are found however the game was started (PATH, symlink).
  std::error_code ec;
  setup.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) setup.executable = argc > 0 ? argv[0] : "repairshop";
#ifdef REPAIRSHOP_HAS_DESKTOP
  setup.desktop = [&options](eng::Engine& engine) {
    eng::DesktopOptions window;
    if (options->windowWidth > 0) window.width = options->windowWidth, window.height = options->windowHeight;
#ifndef __EMSCRIPTEN__
    window.paced = true;  // a player's window idles quietly (in a browser, the page paces the frames)
#endif
    return eng::makeDesktopBackend(engine, window);
  };
  setup.systemLanguages = eng::preferredLanguages;
#endif
  return app::runGame(*options, setup, std::cerr);
}
