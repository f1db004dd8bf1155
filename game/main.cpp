// The game's program. Game components register themselves from their own sources (the game
// library is linked whole), so main only names the game's bots and starts the application.
#include "engine/app/Application.h"

int main(int argc, char** argv) {
  // --autoplay-mode: the expert plays from the scene as the soak and balance runs need; the novice
  // plays from what the screen shows, as a new player does.
  return engine::RunApplication(argc, argv, true, {{"expert", "AutoplayBot"}, {"novice", "NoviceBot"}});
}
