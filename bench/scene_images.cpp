// The images a scene shows in its first frame in a window of W x H, each with the size the game makes it
// at: what bench/naive_loader loads in its place. One line per image: "FILE WIDTH HEIGHT".
//
//   scene_images INDEX WxH
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include "app/registry/GameRegistry.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/sdl/ImageFile.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Textures.h"

int main(int argc, char** argv) {
  int index = 0, w = 0, h = 0;
  if (argc != 3 || std::sscanf(argv[1], "%d", &index) != 1 || std::sscanf(argv[2], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: scene_images INDEX WxH\n");
    return 2;
  }
  eng::EngineConfig cfg;
  cfg.assets = REPAIRSHOP_SOURCE_ASSETS;
  eng::Engine e(cfg);
  setUpGame(e);
  std::string error;
  if (!e.loadBuildList() || !e.enterScene(index, &error)) {
    std::fprintf(stderr, "scene_images: %s\n", error.c_str());
    return 2;
  }
  e.frame(1.f / 60);  // the controllers start, and may change a sprite (the tablet's backdrop)
  // The view and the picture around it, as the window fits them.
  const float aspect = e.camera().aspect, fw = static_cast<float>(w), fh = static_cast<float>(h);
  auto centred = [&](float rw, float rh) {
    const int iw = static_cast<int>(std::lround(std::min(rw, fw))), ih = static_cast<int>(std::lround(std::min(rh, fh)));
    return SDL_Rect{(w - iw) / 2, (h - ih) / 2, iw, ih};
  };
  SDL_Rect view, picture;
  if (fw > fh * aspect) {
    view = centred(fh * aspect, fh);
    picture = centred(std::min(fw, fh * std::max(aspect, eng::kWidestAspect)), fh);
  } else {
    view = centred(fw, fw / aspect);
    picture = centred(fw, std::min(fh, fw / std::min(aspect, eng::kTallestAspect)));
  }
  eng::Textures textures(e);
  const float share = std::min(1.f, static_cast<float>(view.h) / e.camera().worldHeight() / eng::Resources::kPixelsPerUnit);
  const float detail = std::clamp(std::ceil(share * 8.f - 1e-3f) / 8.f, 0.125f, 1.f);
  std::set<std::string> seen;
  for (const std::string& path : eng::Painter::imagesInUse(e, textures, view, picture)) {
    if (path.empty() || !seen.insert(path).second) continue;
    const std::string file = e.resources().spriteFile(path).string();
    char head[26] = {};
    std::ifstream(file, std::ios::binary).read(head, sizeof head);
    const bool opaque = head[25] == 0 || head[25] == 2;  // grey or RGB, no alpha channel
    const SDL_Point size = eng::shrunkSize(file, opaque ? share : detail);
    if (size.x > 0) std::printf("%s %d %d\n", file.c_str(), size.x, size.y);
  }
  return 0;
}
