// libFuzzer target: one scene file, loaded with every game component, then a few frames played.
// Any input must load or be refused with the one-line error; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/registry/GameRegistry.h"
#include "platform/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::EngineConfig config;
  config.assets = REPAIRSHOP_SOURCE_ASSETS;  // real sprites and clips, so that paths can resolve
  eng::Engine e(config);
  registerGameComponents(e.registry());
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!e.enterSceneText(text, "fuzz.json", 2, &error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  for (int i = 0; i < 10; ++i) e.frame(1.f / 60);
  return 0;
}
