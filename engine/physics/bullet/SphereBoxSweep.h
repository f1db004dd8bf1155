#pragma once
// A sphere swept along a line against one box, in closed form. Bullet's general convex cast
// advances the sphere step by step with a closest-point search at each step, which is most of a
// sweep's cost among blocks; a box is simple enough to answer exactly: the sphere's centre meets
// the box grown by the radius, a box with rounded edges and corners, so the answer is the nearest
// of its six flat faces, twelve edge cylinders and eight corner spheres along the line.
//
// The box is Bullet's: its inner box rounded by its collision margin, so results agree with
// Bullet's own sweep to its tolerance.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct SphereBoxHit {
  float distance = 0.0f;   // the centre's travel until the sphere touches the box
  glm::vec3 point{0.0f};   // where it touches, on the box's surface
  glm::vec3 normal{0.0f};  // the box's surface normal there, unit
};

struct SweptBox {
  glm::vec3 centre{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 innerHalfExtents{0.5f};  // without the margin
  float margin = 0.0f;               // the rounding of its edges and corners
};

// dir: unit. False when the sphere does not reach the box within maxDistance, and when it touches
// the box already at the start (an overlap, which the caller finds by its own test).
bool SweepSphereBox(glm::vec3 origin, glm::vec3 dir, float maxDistance, float radius, const SweptBox& box,
                    SphereBoxHit& out);

}  // namespace engine
