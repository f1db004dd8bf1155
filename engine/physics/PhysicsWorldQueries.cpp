// PhysicsWorld: queries. Arguments are checked here so the Bullet side only sees sane values.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {
namespace {

// An infinite maxDistance is accepted by CheckCast and becomes this value, in metres.
constexpr float kMaxQueryDistance = 10000.0f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Normalises dir and caps maxDistance; false (after logging) when the query cannot be run.
bool CheckCast(const char* query, glm::vec3 origin, float radius, glm::vec3& dir, float& maxDistance) {
  // The length also screens dir: a NaN component makes it NaN, and components too large to square
  // make it infinite. Both fail the isfinite test, as a near-zero length fails the 1e-6 limit that
  // protects the division below.
  const float len = glm::length(dir);
  if (!Finite(origin) || !std::isfinite(radius) || radius <= 0.0f || !std::isfinite(len) || len < 1e-6f ||
      std::isnan(maxDistance) || maxDistance < 0.0f) {
    Log::Error("[Physics] {} ignored: origin ({}, {}, {}), radius {}, direction length {}, max distance {}", query,
               origin.x, origin.y, origin.z, radius, len, maxDistance);
    return false;
  }
  // Only the direction is normalised, so maxDistance stays in metres: dir (0, 0, 5) with
  // maxDistance 20 becomes (0, 0, 1) and still reaches 20.
  dir /= len;
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  return true;
}

}  // namespace

void PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                 std::uint32_t layerMask, bool includeTriggers, std::vector<Hit>& out) const {
  // Cleared before the check, so a refused query leaves no hits from an earlier call.
  out.clear();
  if (!CheckCast("SphereCastAll", origin, radius, dir, maxDistance)) return;
  impl_->queries.SphereCast(origin, radius, dir, maxDistance, {layerMask, includeTriggers}, out);
}

int PhysicsWorld::SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                     std::uint32_t layerMask, bool includeTriggers, std::span<Hit> out) const {
  if (!CheckCast("SphereCastNonAlloc", origin, radius, dir, maxDistance)) return 0;
  // The scratch vector belongs to the world and is written even though the method is const, so
  // calls on one world must not overlap.
  std::vector<Hit>& hits = impl_->scratch;
  impl_->queries.SphereCast(origin, radius, dir, maxDistance, {layerMask, includeTriggers}, hits);
  // With 5 hits and room for 3, the nearest 3 are copied and 3 is returned; entries past the count
  // keep their old contents.
  const std::size_t n = std::min(hits.size(), out.size());
  std::copy_n(hits.begin(), n, out.begin());
  return static_cast<int>(n);
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, std::uint32_t layerMask,
                           bool includeTriggers, Hit& out) const {
  // A ray has no radius, so 1.0 is passed just to satisfy the check. A zero distance finds nothing
  // and is not logged as an error.
  if (!CheckCast("Raycast", origin, 1.0f, dir, maxDistance) || maxDistance == 0.0f) return false;
  return impl_->queries.Raycast(origin, dir, maxDistance, {layerMask, includeTriggers}, out);
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, bool includeTriggers,
                                std::vector<Hit>& out) const {
  out.clear();
  // A unit direction and zero distance always pass CheckCast, leaving center and radius as the
  // only values that can fail. They are variables because CheckCast takes both by reference.
  glm::vec3 anyDir(0.0f, 1.0f, 0.0f);
  float noDistance = 0.0f;
  if (!CheckCast("OverlapSphere", center, radius, anyDir, noDistance)) return 0;
  impl_->queries.OverlapSphere(center, radius, {layerMask, includeTriggers}, out);
  return static_cast<int>(out.size());
}

}  // namespace engine
