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

// A box in some frame and the matrix from that frame to the world: a mesh's bounds under its
// renderer's transform, a collider's shape under its own, a world box under the identity.
struct FramedBox {
  engine::Aabb box;
  glm::mat4 toWorld{1.0f};
};

engine::Aabb LocalBounds(const engine::MeshRenderer& r) {
  // A mesh built at run time takes precedence over the one named in r.mesh.
  if (const auto& mesh = r.RuntimeMesh()) return mesh->Bounds();
  return engine::PrimitiveMeshes::Bounds(r.mesh);
}

// The shape's box in its object's frame, before the object's scale.
engine::Aabb ShapeBox(const engine::Collider& c) {
  const engine::ShapeDesc shape = c.Shape();
  glm::vec3 half = shape.size * 0.5f;
  if (shape.kind == engine::ShapeKind::Sphere) half = glm::vec3(shape.radius);
  if (shape.kind == engine::ShapeKind::Capsule) half = {shape.radius, shape.height * 0.5f, shape.radius};
  return {shape.center - half, shape.center + half};
}

void MeshBoxes(const engine::Object& root, std::vector<FramedBox>& out) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  for (const engine::MeshRenderer* r : renderers)
    if (const engine::Aabb local = LocalBounds(*r); !local.IsEmpty())
      out.push_back({local, r->GetTransform().WorldMatrix()});
}

void ColliderBoxes(const engine::Object& root, const engine::Collider* skip, std::vector<FramedBox>& out) {
  std::vector<engine::Collider*> colliders;
  root.GetComponentsInChildren(colliders);
  for (const engine::Collider* c : colliders)
    if (c != skip) out.push_back({ShapeBox(*c), c->GetTransform().WorldMatrix()});
}

// The smallest box in `frame`'s local space (before its scale) around every corner of every box,
// so a fit holds at any rotation and scale of the object. With no box: the world origin.
engine::Aabb UnionIn(const engine::Transform& frame, const std::vector<FramedBox>& boxes) {
  const glm::mat4 toLocal = glm::inverse(frame.WorldMatrix());
  engine::Aabb u;
  for (const FramedBox& b : boxes) {
    const glm::mat4 m = toLocal * b.toWorld;
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner(i & 1 ? b.box.max.x : b.box.min.x, i & 2 ? b.box.max.y : b.box.min.y,
                             i & 4 ? b.box.max.z : b.box.min.z);
      u.Grow(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
  }
  if (u.IsEmpty()) u.Grow(glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
  return u;
}

void Fit(engine::Collider& col, const std::vector<FramedBox>& boxes) {
  const engine::Aabb u = UnionIn(col.GetTransform(), boxes);
  const glm::vec3 size = u.max - u.min;
  const glm::vec3 half = size * 0.5f;
  col.SetCenter(u.Center());
  if (auto* box = dynamic_cast<engine::BoxCollider*>(&col)) {
    box->SetSize(size);
  } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(&col)) {
    sphere->SetRadius(std::max({half.x, half.y, half.z}));
  } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&col)) {
    capsule->SetHeight(size.y);
    capsule->SetRadius(std::max(half.x, half.z));
  }
}

}  // namespace

void ColliderExtensions::AutosizeColliderToBounds(engine::Collider& col, const std::vector<Bounds>* listOfBounds) {
  if (!listOfBounds || listOfBounds->empty()) return;
  AutosizeColliderInternal(col, *listOfBounds);
}

void ColliderExtensions::AutosizeCollider(engine::Collider& col) {
  std::vector<FramedBox> boxes;
  MeshBoxes(col.GetObject(), boxes);
  ColliderBoxes(col.GetObject(), nullptr, boxes);
  Fit(col, boxes);
}

void ColliderExtensions::AutosizeColliderOnlyMeshes(engine::Collider& col) {
  std::vector<FramedBox> boxes;
  MeshBoxes(col.GetObject(), boxes);
  Fit(col, boxes);
}

void ColliderExtensions::AutosizeColliderOnlyColliders(engine::Collider& col) {
  std::vector<FramedBox> boxes;
  ColliderBoxes(col.GetObject(), &col, boxes);
  if (!boxes.empty()) Fit(col, boxes);
}

void ColliderExtensions::AutosizeColliderInternal(engine::Collider& col, const std::vector<Bounds>& listOfBounds) {
  std::vector<FramedBox> boxes;
  boxes.reserve(listOfBounds.size());
  for (const Bounds& b : listOfBounds) boxes.push_back({{b.min, b.max}, glm::mat4(1.0f)});
  Fit(col, boxes);
}

}  // namespace KobResources::KobUtils
