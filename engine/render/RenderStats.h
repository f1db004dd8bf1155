#pragma once
// What the last EndFrame drew.
namespace engine {

struct RenderStats {
  int drawCalls = 0;        // every draw call of the frame, all passes
  int shadowDrawCalls = 0;  // of which in the shadow map pass
  int meshDrawCalls = 0;    // of which mesh batches in the colour passes (opaque + transparent)
  int instances = 0;        // mesh instances drawn in the colour passes
  int triangles = 0;        // triangles drawn in the colour passes (meshes, billboards, 2D)
  int billboards = 0;
  int quads2D = 0;
  int rejectedSubmits = 0;  // submits naming a null or destroyed mesh or material
};

}  // namespace engine
