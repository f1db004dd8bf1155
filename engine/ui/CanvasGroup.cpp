/*
 * Registers the group component and names its four settings for visitors; the effects are applied
 * elsewhere.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(Visitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
