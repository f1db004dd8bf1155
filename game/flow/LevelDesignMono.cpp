/*
 * Registers the level design as an asset type with the engine.
 */
#include "game/flow/LevelDesignMono.h"

ORVANE_REGISTER_ASSET(Orvane::LevelManagement::Monoscene::LevelDesignMono);
