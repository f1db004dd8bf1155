/*
 * Forwards each static query to the current world's PhysicsSystem, which runs it and turns body
 * hits into collider hits. Nothing is stored here. The system's methods take the layer mask and
 * trigger flag before the output, so the arguments are reordered on the way.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
// Needs a current world. The system is created on first use, so a query may come before any
// collider has been enabled.
PhysicsSystem& System() { return World::Current().GetSubsystem<PhysicsSystem>(); }
}  // namespace

void Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                            std::vector<RaycastHit>& out, std::uint32_t layerMask, bool includeTriggers) {
  System().SphereCastAll(origin, radius, dir, maxDistance, layerMask, includeTriggers, out);
}

int Physics::SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                std::span<RaycastHit> out, std::uint32_t layerMask, bool includeTriggers) {
  return System().SphereCastNonAlloc(origin, radius, dir, maxDistance, layerMask, includeTriggers, out);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, RaycastHit& out, std::uint32_t layerMask,
                      bool includeTriggers) {
  return System().Raycast(origin, dir, maxDistance, layerMask, includeTriggers, out);
}

int Physics::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                           bool includeTriggers) {
  return System().OverlapSphere(center, radius, layerMask, includeTriggers, out);
}

}  // namespace engine
