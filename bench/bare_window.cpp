// The floor under the game's start: a bare SDL2 program that opens the same window with the same
// renderer, presents a cleared screen a number of times and quits. bench/start-side-by-side runs it
// next to the game; what the game costs beyond it is ours.
//
//   bare_window [RENDERER [FRAMES [window=WxH] [WxH[a] ...]]]     RENDERER as SDL names it ("opengles2", "opengl", "software")
//
// The window is 1200 x 800 unless "window=WxH" says otherwise. Sizes after the frames add textures of
// those sizes (RGBA, or ARGB with a trailing "a", as the game's atlas pages are), each drawn every
// frame as a blended, filtered quad through SDL_RenderGeometry like the game's sprites: what the
// driver costs to hold and draw a scene's images, whoever draws them (the textured floor).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const char* renderer = argc > 1 ? argv[1] : "opengles2";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 2;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 2;
  }
  int ww = 1200, wh = 800, first = 3;
  if (argc > 3 && std::sscanf(argv[3], "window=%dx%d", &ww, &wh) == 2) first = 4;
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!r) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 2;
  }
  std::vector<SDL_Texture*> textures;
  for (int a = first; a < argc; ++a) {
    int w = 0, h = 0;
    char argb = 0;
    if (std::sscanf(argv[a], "%dx%d%c", &w, &h, &argb) < 2 || w <= 0 || h <= 0) {
      std::fprintf(stderr, "bare_window: not a size: %s\n", argv[a]);
      return 2;
    }
    const Uint32 format = argb == 'a' ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
      std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
      return 2;
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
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
  SDL_Quit();
  return 0;
}
