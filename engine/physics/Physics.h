#pragma once
// Queries for game code against the current world's colliders. layerMask bit n lets colliders
// on layer n count (the collision matrix plays no part); includeTriggers chooses whether trigger
// colliders count. Bad arguments (NaN, radius <= 0, zero direction) log an error and find nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = ~0u;

  // Every collider a sphere meets moving from origin along dir, nearest first, one hit each.
  // Colliders the sphere already touches at origin come first, at distance 0.
  static void SphereCastAll(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                            std::vector<RaycastHit>& out, std::uint32_t layerMask = kAllLayers,
                            bool includeTriggers = true);
  // The same hits in the caller's buffer, nearest first; returns how many were written.
  static int SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                std::span<RaycastHit> out, std::uint32_t layerMask = kAllLayers,
                                bool includeTriggers = true);
  // The nearest collider along the ray; a ray starting inside a shape does not hit that shape.
  static bool Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, RaycastHit& out,
                      std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  // Every collider touching the sphere, in no set order; returns the count.
  static int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out,
                           std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);
};

}  // namespace engine
