// The floor under the game's start: a bare SDL2 program that opens the same window with the same
// renderer, presents a cleared screen a number of times and quits. bench/start-side-by-side runs it
// next to the game; what the game costs beyond it is ours.
//
//   bare_window [RENDERER [FRAMES]]     RENDERER as SDL names it ("opengles2", "opengl", "software")
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* renderer = argc > 1 ? argv[1] : "opengles2";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 2;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1200, 800,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!r) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 2;
  }
  for (int i = 0; i < frames; ++i) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(r, 0x2B, 0x2D, 0x42, 0xFF);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
