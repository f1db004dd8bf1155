#pragma once
// Checks a BodyDesc before any Bullet object is made from it.
#include <string>

#include "engine/physics/BodyDesc.h"

namespace engine {

// Empty when the description is usable; otherwise one line naming the first bad field, e.g.
// "shapes[1].size.y must be > 0 (got -2)".
std::string ValidateBodyDesc(const BodyDesc& desc);

// Empty when the scale is usable (finite, no zero axis).
std::string ValidateScale(glm::vec3 scale);

}  // namespace engine
