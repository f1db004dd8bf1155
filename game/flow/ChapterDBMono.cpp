/*
 * Registers the single-scene chapter database as an asset type with the engine.
 */
#include "game/flow/ChapterDBMono.h"

ORVANE_REGISTER_ASSET(Orvane::LevelManagement::Monoscene::ChapterDBMono);
