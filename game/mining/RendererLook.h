#pragma once
// Looks a designer names in tables: a primitive mesh and a material (the MeshRenderer settings
// that decide how a surface is drawn). Applying one to a renderer changes only what it covers and
// tells the renderer to resolve its shared mesh and material again.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"

namespace Orvane {

struct MeshLook {
  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Cube;
  float bevel = 0.08f;  // BevelledBlock: edge bevel in units of the unit block
  int segments = 16;    // round primitives: segments around

  void Reflect(engine::Visitor& v) {
    v("mesh", mesh);
    v("bevel", bevel);
    v("segments", segments);
  }
  void ApplyTo(engine::MeshRenderer& renderer) const;
};

struct MaterialLook {
  engine::Color color;  // sRGB
  std::string texture;  // content path of a PNG, empty for none
  bool lit = true;

  void Reflect(engine::Visitor& v) {
    v("color", color);
    v("texture", texture);
    v("lit", lit);
  }
  void ApplyTo(engine::MeshRenderer& renderer) const;
};

}  // namespace Orvane
