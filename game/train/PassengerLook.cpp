/*
 * Rolls the look once, in Awake: one colour shared by all the clothes and one scale. An empty list
 * skips its half and leaves the template's own colour or size.
 */
#include "game/train/PassengerLook.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace Orvane {

std::string PassengerLook::Validate() const {
  for (float s : sizes)
    if (!(s > 0.0f)) return "sizes must be above 0 (got " + std::to_string(s) + ")";
  return {};
}

void PassengerLook::Awake() {
  if (!colors.empty()) {
    // Relies on Range leaving out its upper bound: three colours give index 0, 1 or 2.
    const engine::Color c = colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
    for (const engine::Ref<engine::MeshRenderer>& r : clothes)
      if (engine::MeshRenderer* renderer = r.Get()) {
        renderer->color = c;
        renderer->MarkMaterialDirty();
      }
  }
  if (!sizes.empty())
    GetTransform().SetLocalScale(
        glm::vec3(sizes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sizes.size())))]));
}

ORVANE_REGISTER_COMPONENT(PassengerLook);

}  // namespace Orvane
