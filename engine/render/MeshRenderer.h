#pragma once
// Draws a mesh on its object: a primitive built in code, or a mesh made at run time (an
// extruded rail). Renderers with equal mesh and material settings are drawn instanced: the
// render system builds one mesh per distinct primitive setting and one material per distinct
// look, and shares them. While on, the renderer is in the render system's registry.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/Aabb.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderHandle.h"

namespace engine {

enum class PrimitiveMesh { None, Cube, BevelledBlock, Cylinder, Sphere, Capsule, Plane, Quad };

template <>
struct EnumNames<PrimitiveMesh> {
  static constexpr EnumEntry entries[] = {{"None", 0},   {"Cube", 1},    {"BevelledBlock", 2}, {"Cylinder", 3},
                                          {"Sphere", 4}, {"Capsule", 5}, {"Plane", 6},         {"Quad", 7}};
};

class MeshRenderer : public Behaviour {
  ORVANE_COMPONENT(MeshRenderer)
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  float bevel = 0.08f;  // BevelledBlock: edge bevel in units of the unit block
  int segments = 16;    // round primitives: segments around
  Color color;          // sRGB
  std::string texture;  // content path of a PNG, empty for none
  bool lit = true;
  bool castShadows = true;
  bool receiveShadows = true;
  bool transparent = false;
  float glint = 0.0f;  // 0..1: a sweeping glint now and then (ore, coins); see MaterialDesc

  void Reflect(Visitor& v) override {
    v("mesh", mesh);
    v("bevel", bevel);
    v("segments", segments);
    v("color", color);
    v("texture", texture);
    v("lit", lit);
    v("castShadows", castShadows);
    v("receiveShadows", receiveShadows);
    v("transparent", transparent);
    v("glint", glint);
  }

  // A mesh made at run time replaces the primitive; each call bumps the revision so the renderer
  // uploads it again.
  void SetRuntimeMesh(MeshData data);
  const std::shared_ptr<const MeshData>& RuntimeMesh() const { return runtime_; }
  std::uint32_t RuntimeRevision() const { return runtimeRevision_; }

  // Settings changed in code after the first draw take effect when this is bumped.
  void MarkMaterialDirty();
  std::uint32_t MaterialRevision() const { return materialRevision_; }

  void OnEnable() override;
  void OnDisable() override;

  // What the render system keeps per renderer: its registry slot, the shared handles it resolved
  // and the run-time mesh revision they were resolved for, and the local bounds. (What each frame's cull reads
  // lives in the render system, packed by registry slot.)
  struct RenderSlot {
    int index = -1;
    MeshId mesh;
    MaterialId material;
    MeshId ownMesh;  // uploaded run-time mesh, owned by this renderer
    std::uint32_t resolvedRuntime = ~0u;
    Aabb localBounds;
  };
  RenderSlot& EngineSlot() { return slot_; }

 private:
  void ChangedSinceResolve();

  RenderSlot slot_;
  std::shared_ptr<const MeshData> runtime_;
  std::uint32_t runtimeRevision_ = 0;
  std::uint32_t materialRevision_ = 0;
};

}  // namespace engine
