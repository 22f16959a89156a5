// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of this stack: an SDL2 window on the software path that draws one picture
// and then waits, nothing else. bench/measure.py runs it beside the suite's programs.
//
//   bare_window          shows a cyan picture, then blocks in SDL_WaitEvent until closed
//   bare_window --busy   the same picture, then polls for events without ever sleeping
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool busy = argc > 1 && std::strcmp(argv[1], "--busy") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow(busy ? "Slate bench busy" : "Slate bench bare", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, 960, 720, 0);
  SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
  if (!s) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0x55, 0xff, 0xff));
  SDL_UpdateWindowSurface(w);
  SDL_Event e;
  bool open = true;
  while (open) {
    if (busy) {
      SDL_PumpEvents();
      while (SDL_PollEvent(&e)) open = open && e.type != SDL_QUIT;
    } else if (SDL_WaitEvent(&e)) {
      open = e.type != SDL_QUIT;
    }
  }
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
