// A naive image loader beside the game's start: the same window and renderer as bare_window, then
// each image decoded whole by SDL_image, shrunk to the size the game makes it at, uploaded and freed,
// one after the other on the main thread; then every frame draws them all as blended, filtered quads.
// bench/start-side-by-side runs it with the images bench/scene_images lists for each scene.
//
//   naive_loader RENDERER FRAMES WxH [FILE WIDTH HEIGHT]...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  int ww = 0, wh = 0;
  if (argc < 4 || std::sscanf(argv[3], "%dx%d", &ww, &wh) != 2 || (argc - 4) % 3 != 0) {
    std::fprintf(stderr, "usage: naive_loader RENDERER FRAMES WxH [FILE WIDTH HEIGHT]...\n");
    return 2;
  }
  const int frames = std::atoi(argv[2]);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[1]);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "naive_loader: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("naive loader", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!r) {
    std::fprintf(stderr, "naive_loader: %s\n", SDL_GetError());
    return 2;
  }
  IMG_Init(IMG_INIT_PNG);
  std::vector<SDL_Texture*> textures;
  for (int a = 4; a + 2 < argc; a += 3) {
    SDL_Surface* whole = IMG_Load(argv[a]);
    SDL_Surface* rgba = whole ? SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (whole) SDL_FreeSurface(whole);
    const int w = std::atoi(argv[a + 1]), h = std::atoi(argv[a + 2]);
    SDL_Surface* shrunk = rgba ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (!shrunk || SDL_SoftStretchLinear(rgba, nullptr, shrunk, nullptr) != 0) {
      std::fprintf(stderr, "naive_loader: %s: %s\n", argv[a], SDL_GetError());
      return 2;
    }
    SDL_FreeSurface(rgba);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, shrunk);
    SDL_FreeSurface(shrunk);
    if (!t) {
      std::fprintf(stderr, "naive_loader: %s\n", SDL_GetError());
      return 2;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
  }
  for (int i = 0; i < frames; ++i) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(r, 0x2B, 0x2D, 0x42, 0xFF);
    SDL_RenderClear(r);
    for (SDL_Texture* t : textures) {
      int w = 0, h = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
      const float x1 = static_cast<float>(w), y1 = static_cast<float>(h);
      const SDL_Color c{255, 255, 255, 255};
      const SDL_Vertex v[4] = {{{0, 0}, c, {0, 0}}, {{x1, 0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{0, y1}, c, {0, 1}}};
      const int index[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(r, t, v, 4, index, 6);
    }
    SDL_RenderPresent(r);
  }
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
