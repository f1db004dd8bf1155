#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

struct PrimitiveInfo {
  bool usesBevel;
  bool usesSegments;
  glm::vec3 halfSize;
  MeshData (*build)(const PrimitiveKey&);
};

// The quad faces -z: a camera looks down +z, so a quad in front of it shows its face. Mirroring x
// turns the face round (winding and normal) and mirroring u keeps the image the right way round.
MeshData FacingQuad() {
  MeshData quad = MeshBuilder::Quad(1.0f, 1.0f);
  for (Vertex& v : quad.vertices) {
    v.position.x = -v.position.x;
    v.normal = -v.normal;
    v.uv.x = 1.0f - v.uv.x;
  }
  return quad;
}

// Indexed by PrimitiveMesh.
const std::array<PrimitiveInfo, 8> kPrimitives{{
    {false, false, glm::vec3(0.0f), [](const PrimitiveKey&) { return MeshData{}; }},
    {false, false, glm::vec3(0.5f), [](const PrimitiveKey&) { return MeshBuilder::Cube(1.0f); }},
    {true, false, glm::vec3(0.5f),
     [](const PrimitiveKey& k) { return MeshBuilder::BevelledBlock(glm::vec3(1.0f), k.bevel); }},
    {false,
     true,
     {0.5f, 1.0f, 0.5f},
     [](const PrimitiveKey& k) { return MeshBuilder::Cylinder(0.5f, 2.0f, k.segments); }},
    {false, true, glm::vec3(0.5f),
     [](const PrimitiveKey& k) { return MeshBuilder::Sphere(0.5f, std::max(2, k.segments / 2), k.segments); }},
    {false,
     true,
     {0.5f, 1.0f, 0.5f},
     [](const PrimitiveKey& k) { return MeshBuilder::Capsule(0.5f, 2.0f, k.segments); }},
    {false, false, {5.0f, 0.0f, 5.0f}, [](const PrimitiveKey&) { return MeshBuilder::Plane(10.0f, 10.0f, 10); }},
    {false, false, {0.5f, 0.5f, 0.0f}, [](const PrimitiveKey&) { return FacingQuad(); }},
}};

const PrimitiveInfo& InfoOf(PrimitiveMesh mesh) {
  const auto index = static_cast<std::size_t>(mesh);
  return kPrimitives[index < kPrimitives.size() ? index : 0];
}

}  // namespace

PrimitiveKey PrimitiveKey::Of(const MeshRenderer& r) {
  const PrimitiveInfo& info = InfoOf(r.mesh);
  PrimitiveKey key;
  key.mesh = r.mesh;
  // Bevels closer than a thousandth of the block look the same, so they share one mesh.
  if (info.usesBevel) key.bevel = std::clamp(std::round(r.bevel * 1000.0f) / 1000.0f, 0.0f, 0.499f);
  if (info.usesSegments) key.segments = std::clamp(r.segments, 3, 128);
  return key;
}

std::size_t PrimitiveKeyHash::operator()(const PrimitiveKey& k) const {
  return std::hash<int>()(static_cast<int>(k.mesh)) * 31u + std::hash<float>()(k.bevel) * 7u +
         std::hash<int>()(k.segments);
}

MeshData PrimitiveMeshes::Build(const PrimitiveKey& key) { return InfoOf(key.mesh).build(key); }

Aabb PrimitiveMeshes::Bounds(PrimitiveMesh mesh) {
  if (mesh == PrimitiveMesh::None) return {};
  const glm::vec3 half = InfoOf(mesh).halfSize;
  return Aabb{-half, half};
}

}  // namespace engine
