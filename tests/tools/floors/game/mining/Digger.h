#pragma once
// A fixture for the floor check: mining reaching up into train, the kind of include it refuses.
#include "game/spine/ZoneView.h"
#include "game/train/Locomotive.h"
