/*
 * Reaches the transform through the owning object, so the component must be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

}  // namespace engine
