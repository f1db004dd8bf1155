#pragma once
// Fits a collider to what its object and active children show: the union of a set of world
// boxes gives the collider's centre and size (or radius and height). Stateless.
//
// The union's offset from the object and its sizes are taken into the object's local frame
// (rotation and scale divided out), so scaled objects get the size they show; on a rotated object
// the world-aligned box is used as it stands. Unrotated, unscaled objects get the world values.
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"

namespace KobResources::KobUtils {

class ColliderExtensions {
 public:
  // The given boxes; nothing happens when the list is missing or empty.
  static void AutosizeColliderToBounds(engine::Collider& col, const std::vector<engine::Bounds>* listOfBounds);
  // Mesh renderers, then colliders (itself included) on the object and its active children.
  static void AutosizeCollider(engine::Collider& col);
  // Mesh renderers only; with none the collider becomes zero-sized at the world origin.
  static void AutosizeColliderOnlyMeshes(engine::Collider& col);
  // The other colliders only; nothing happens when there is none.
  static void AutosizeColliderOnlyColliders(engine::Collider& col);
  // The shared step: union (the zero box at the origin when empty), then set by shape.
  static void AutosizeColliderInternal(engine::Collider& col, const std::vector<engine::Bounds>& listOfBounds);

  // World boxes of the mesh renderers / colliders on the object and its active children.
  static void MeshBounds(const engine::Object& root, std::vector<engine::Bounds>& out);
  static void ColliderBounds(const engine::Object& root, const engine::Collider* skip,
                             std::vector<engine::Bounds>& out);
};

}  // namespace KobResources::KobUtils
