// libFuzzer target: the scene list (scenes/build.json) as the engine reads it at start-up.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("repairshop-fuzz-list-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "scenes");
  {
    std::ofstream out(root / "scenes" / "build.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::EngineConfig config;
  config.assets = root;
  eng::Engine e(config);
  if (!e.loadBuildList()) {
    if (e.log().lines().empty()) __builtin_trap();  // a refusal is logged
    return 0;
  }
  // Every entry names a file inside the scenes folder.
  for (int i = 0; i < e.sceneCount(); ++i) {
    const auto file = e.sceneFile(i);
    if (file.empty()) continue;
    const auto rel = file.lexically_relative(root / "scenes");
    if (rel.empty() || *rel.begin() == "..") __builtin_trap();
    std::string error;
    e.enterScene(i, &error);  // no such file: refused with a message
  }
  return 0;
}
