/*
 * Registers the component type, whose reflected fields are declared in the header.
 */
#include "game/mining/MiningBlockPieces.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane {

ORVANE_REGISTER_COMPONENT(MiningBlockPieces);

}  // namespace Orvane
