/*
 * Only registers the component; its behaviour is an override in the header.
 */
#include "game/utils/NoDragScrollRect.h"

#include "engine/core/ComponentRegistry.h"

namespace KobResources::KobUtils {

ORVANE_REGISTER_COMPONENT(NoDragScrollRect);

}  // namespace KobResources::KobUtils
