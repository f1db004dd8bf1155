#pragma once
// The built-in primitives a MeshRenderer names, at the sizes designers expect: a unit cube and
// bevelled block, a sphere of diameter 1, an upright cylinder and capsule of diameter 1 and
// height 2, a 10 x 10 ground plane and a unit quad facing -z (towards a default camera).
#include <cstdint>

#include "engine/render/Aabb.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// The settings that make two primitives the same mesh; fields a kind ignores are zeroed, so
// equal meshes compare equal whatever else the renderer says.
struct PrimitiveKey {
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  float bevel = 0.0f;
  int segments = 0;

  static PrimitiveKey Of(const MeshRenderer& r);
  friend bool operator==(const PrimitiveKey&, const PrimitiveKey&) = default;
};

struct PrimitiveKeyHash {
  std::size_t operator()(const PrimitiveKey& k) const;
};

class PrimitiveMeshes {
 public:
  static MeshData Build(const PrimitiveKey& key);
  // Local bounds, known without building the mesh (headless culling); empty for None.
  static Aabb Bounds(PrimitiveMesh mesh);
};

}  // namespace engine
