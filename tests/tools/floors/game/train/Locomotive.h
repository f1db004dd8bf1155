#pragma once
// A fixture for the floor check: train including the floors below it, which it accepts.
#include "game/mining/Digger.h"
#include "game/spine/ZoneView.h"
