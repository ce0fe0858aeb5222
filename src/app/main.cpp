#include <cstdio>

#include "app/registry/GameRegistry.h"
#include "platform/Engine.h"

int main(int argc, char** argv) {
  (void)argc;
  eng::EngineConfig cfg;
  cfg.assets = eng::Resources::locate(argv[0]);
  eng::Engine engine(cfg);
  registerGameComponents(engine.registry());
  std::puts("repairshop: engine skeleton");
  return 0;
}
