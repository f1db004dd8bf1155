// The game's program. Game components register themselves from their own sources (the game
// library is linked whole), so all main has to do is start the application.
#include "engine/app/Application.h"

int main(int argc, char** argv) { return engine::RunApplication(argc, argv); }
