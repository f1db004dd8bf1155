/*
 * Makes the behaviour known to the component registry by its type.
 */
#include "game/flow/Outlinne.h"

#include "engine/core/ComponentRegistry.h"

ORVANE_REGISTER_COMPONENT(Orvane::Outlinne);
