#include "app/HeadlessBackend.h"

#include "platform/Engine.h"

namespace app {

bool HeadlessBackend::pollInput(eng::Engine& engine) {
  // Input edges (went down, went up) last one frame only when every frame sets the pointer anew.
  eng::Input& in = engine.input();
  in.setPointer(in.pointerPosition(), false);
  in.setBack(false);
  return true;
}

}  // namespace app
