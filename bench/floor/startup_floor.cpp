// The floor of a fresh process of the game: a program that links the same shared libraries as
// orvane and does what orvane does with SDL before any work of its own (a headless run's audio on
// SDL's dummy driver, the mixer opened), then exits. bench_game_startup_process times it beside the
// game: what the game takes above it is the game's own start-up.
#include <SDL.h>
#include <SDL_mixer.h>

int main() {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (char* base = SDL_GetBasePath()) SDL_free(base);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 1;
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) return 1;
  return 0;
}
