/*
 * Only registers the component; the header raises the signal inline.
 */
#include "game/train/VisibilityDetector.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane {

ORVANE_REGISTER_COMPONENT(VisibilityDetector);

}  // namespace Orvane
