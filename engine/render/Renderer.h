#pragma once
// The GLES 3 renderer below the scene graph. Resources live behind handles; each frame the
// caller sends what is visible between BeginFrame and EndFrame, and EndFrame draws it all:
//   1. shadow map: depth of shadow-casting opaque meshes from the light
//   2. sky gradient over the whole view
//   3. opaque meshes, one instanced draw per equal mesh + material pair
//   4. transparent meshes, then billboards, far to near, blended
//   5. 2D quads on top, in submission order
// Lighting is one directional light plus ambient, with distance fog. Colours are sRGB
// (ColorSpace.h). Needs the GLES 3 context current on the calling thread for its whole life.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/BillboardBatch.h"
#include "engine/render/FrameSettings.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/MeshData.h"
#include "engine/render/Quad2D.h"
#include "engine/render/QuadBatch2D.h"
#include "engine/render/RenderHandle.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/TextureFilter.h"

namespace engine {

class GlBuffer;
class GlProgram;
class QuadStream;
class RenderResources;
class ShadowMap;

struct RendererOptions {
  int shadowMapSize = 2048;  // texels per side
};

class Renderer {
 public:
  // nullptr and a message when shaders or the shadow map cannot be made on this context.
  static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string& error);
  static std::unique_ptr<Renderer> Create(std::string& error) { return Create(RendererOptions{}, error); }
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Meshes. UpdateMesh replaces the data of a run-time mesh (an extruded rail) in place.
  MeshId CreateMesh(const MeshData& data);
  bool UpdateMesh(MeshId id, const MeshData& data);
  void DestroyMesh(MeshId id);
  // Local bounds of a mesh, for culling; empty for a stale handle.
  Aabb MeshBounds(MeshId id) const;

  // Textures: RGBA8, rows top to bottom. Null handle and a message on bad input.
  TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                          TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp);
  TextureId LoadTexture(const std::string& path, std::string& error, TextureFilter filter = TextureFilter::Mipmapped,
                        TextureWrap wrap = TextureWrap::Repeat);
  bool UpdateTexture(TextureId id, int width, int height, std::span<const std::uint8_t> rgba);
  void DestroyTexture(TextureId id);
  glm::ivec2 TextureSize(TextureId id) const;  // (0,0) for a null or stale handle

  MaterialId CreateMaterial(const MaterialDesc& desc);
  bool SetMaterialColor(MaterialId id, const glm::vec4& color);
  void DestroyMaterial(MaterialId id);

  // One frame. Submissions with stale handles are skipped and counted in Stats().
  void BeginFrame(const FrameSettings& frame);
  void Submit(MeshId mesh, MaterialId material, const glm::mat4& model);
  // Camera-facing quad: size in world units, rotation in radians; texture null for white.
  void SubmitBillboard(const glm::vec3& position, const glm::vec2& size, float rotation, const glm::vec4& color,
                       TextureId texture = {});
  void Submit2D(const Quad2D& quad);
  void EndFrame();

  const RenderStats& Stats() const { return stats_; }

  // The frame EndFrame drew, read back from the back buffer: call before swapping buffers.
  RgbaImage ReadPixels() const;
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  Renderer();
  bool Init(const RendererOptions& options, std::string& error);
  void DrawShadows();
  void DrawSky();
  void DrawMeshes(const InstanceBatcher& batch, std::size_t firstInstance, bool transparent);
  void DrawBillboards();
  void Draw2D();
  void SetFrameUniforms(const GlProgram& program) const;
  void CountDraw(int triangles, bool colourPass);

  std::unique_ptr<RenderResources> resources_;
  std::unique_ptr<GlProgram> meshProgram_, depthProgram_, skyProgram_, billboardProgram_, quadProgram_;
  std::unique_ptr<ShadowMap> shadowMap_;
  std::unique_ptr<GlBuffer> instanceBuffer_;
  std::unique_ptr<QuadStream> billboardStream_, quadStream_;
  unsigned skyVertexArray_ = 0;

  FrameSettings frame_;
  glm::mat4 viewProjection_{1.0f}, lightViewProjection_{1.0f};
  bool shadowsOn_ = false;
  InstanceBatcher opaque_, transparent_;
  BillboardBatch billboards_;
  QuadBatch2D quads_;
  RenderStats stats_, building_;
  glm::ivec2 lastViewport_{0};
  glm::ivec2 lastOrigin_{0};
};

}  // namespace engine
