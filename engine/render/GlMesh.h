#pragma once
// A mesh on the GPU: vertex array, vertex and index buffers. Instanced draws read one model
// matrix per instance from a buffer the renderer shares between all meshes.
#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/render/Aabb.h"
#include "engine/render/GlBuffer.h"
#include "engine/render/MeshData.h"

namespace engine {

class GlMesh {
 public:
  // Attribute locations every mesh shader declares.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModel = 3;  // kModel uses 3..6

  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(GlMesh&& other) noexcept;
  GlMesh& operator=(GlMesh&& other) noexcept;
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Upload(const MeshData& data);
  // Draws `count` instances whose matrices start `firstInstance` matrices into `instances`.
  void DrawInstanced(const GlBuffer& instances, std::size_t firstInstance, int count);

  int IndexCount() const { return indexCount_; }
  const Aabb& Bounds() const { return bounds_; }

 private:
  GLuint vao_ = 0;
  GlBuffer vertices_{GL_ARRAY_BUFFER};
  GlBuffer indices_{GL_ELEMENT_ARRAY_BUFFER};
  int indexCount_ = 0;
  Aabb bounds_;
};

}  // namespace engine
