#pragma once
// Fits a collider to what its object and active children show: the union of a set of boxes gives
// the collider's centre and size (or radius and height). Stateless.
//
// The union is taken in the collider object's own frame, before its scale: every corner of every
// box goes there. A mesh is measured by its own bounds under its renderer's transform and a
// collider by its shape under its own, so the fit holds at any rotation and scale of the object
// (a mesh turned within the object gets the box around it in the object's frame). Boxes given in
// world space are world-aligned: their corners are taken into the frame the same way.
// Unrotated, unscaled objects get the world values.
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
  // The shared step for world boxes: union (the zero box at the world origin when empty), then
  // set by shape.
  static void AutosizeColliderInternal(engine::Collider& col, const std::vector<engine::Bounds>& listOfBounds);
};

}  // namespace KobResources::KobUtils
