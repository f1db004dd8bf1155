/*
 * Gathers world boxes from meshes, colliders or the caller, merges them into one, and converts
 * that box into the local centre and size of a collider. The public Autosize methods differ only
 * in which boxes they collect and in how they treat an empty list; AutosizeColliderInternal does
 * the fitting for them.
 */
#include "game/utils/ColliderExtensions.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

namespace KobResources::KobUtils {
namespace {

using engine::Bounds;

// Starts from the min corner (i = 0) and adds the other seven. Bits 1, 2 and 4 of i pick max over
// min for x, y and z, so i = 5 is max x, min y, max z. Under rotation any corner can end up
// outermost, so two are not enough.
Bounds WorldBox(const engine::Aabb& local, const engine::Transform& t) {
  Bounds b{t.TransformPoint(local.min), t.TransformPoint(local.min)};
  for (int i = 1; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                           i & 4 ? local.max.z : local.min.z);
    b.Encapsulate(t.TransformPoint(corner));
  }
  return b;
}

engine::Aabb LocalBounds(const engine::MeshRenderer& r) {
  // A mesh built at run time takes precedence over the one named in r.mesh.
  if (const auto& mesh = r.RuntimeMesh()) return mesh->Bounds();
  return engine::PrimitiveMeshes::Bounds(r.mesh);
}

Bounds Union(const std::vector<Bounds>& boxes) {
  if (boxes.empty()) return {};
  Bounds u = boxes.front();
  for (std::size_t i = 1; i < boxes.size(); ++i) u.Encapsulate(boxes[i]);
  return u;
}

}  // namespace

void ColliderExtensions::MeshBounds(const engine::Object& root, std::vector<Bounds>& out) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  for (const engine::MeshRenderer* r : renderers) {
    const engine::Aabb local = LocalBounds(*r);
    if (!local.IsEmpty()) out.push_back(WorldBox(local, r->GetTransform()));
  }
}

void ColliderExtensions::ColliderBounds(const engine::Object& root, const engine::Collider* skip,
                                        std::vector<Bounds>& out) {
  std::vector<engine::Collider*> colliders;
  root.GetComponentsInChildren(colliders);
  for (const engine::Collider* c : colliders)
    if (c != skip) out.push_back(c->WorldBounds());
}

void ColliderExtensions::AutosizeColliderToBounds(engine::Collider& col, const std::vector<Bounds>* listOfBounds) {
  if (!listOfBounds || listOfBounds->empty()) return;
  AutosizeColliderInternal(col, *listOfBounds);
}

void ColliderExtensions::AutosizeCollider(engine::Collider& col) {
  std::vector<Bounds> boxes;
  MeshBounds(col.GetObject(), boxes);
  // With nothing skipped, the collider's present box joins the union, which therefore cannot come
  // out smaller than that box.
  ColliderBounds(col.GetObject(), nullptr, boxes);
  AutosizeColliderInternal(col, boxes);
}

void ColliderExtensions::AutosizeColliderOnlyMeshes(engine::Collider& col) {
  std::vector<Bounds> boxes;
  MeshBounds(col.GetObject(), boxes);
  AutosizeColliderInternal(col, boxes);
}

void ColliderExtensions::AutosizeColliderOnlyColliders(engine::Collider& col) {
  std::vector<Bounds> boxes;
  ColliderBounds(col.GetObject(), &col, boxes);
  // Without this check an empty list would reach the shared step and collapse the collider to zero
  // size.
  if (!boxes.empty()) AutosizeColliderInternal(col, boxes);
}

void ColliderExtensions::AutosizeColliderInternal(engine::Collider& col, const std::vector<Bounds>& listOfBounds) {
  const Bounds u = Union(listOfBounds);
  const engine::Transform& t = col.GetTransform();
  // The floor keeps the divisions below finite on an axis scaled to zero, and abs keeps a mirrored
  // object's sizes positive.
  const glm::vec3 scale = glm::max(glm::abs(t.LossyScale()), glm::vec3(1e-6f));
  // For an unrotated object at x = 5 with scale 2, a union centred at x = 7 and 4 wide gives
  // offset 1 and size 2.
  const glm::vec3 offset = glm::inverse(t.Rotation()) * (u.Center() - t.Position()) / scale;
  const glm::vec3 size = u.Size() / scale;
  const glm::vec3 half = size * 0.5f;
  col.SetCenter(offset);
  if (auto* box = dynamic_cast<engine::BoxCollider*>(&col)) {
    box->SetSize(size);
  } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(&col)) {
    sphere->SetRadius(std::max({half.x, half.y, half.z}));
  } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&col)) {
    // Height follows local y: a size of (2, 6, 4) gives height 6 and radius 2.
    capsule->SetHeight(size.y);
    capsule->SetRadius(std::max(half.x, half.z));
  }
}

}  // namespace KobResources::KobUtils
