/*
 * Turns the submissions queued between BeginFrame and EndFrame into GL draws. Submit sorts meshes
 * into an opaque and a transparent batch; EndFrame writes the instance matrices of both into one
 * buffer, which the shadow pass and the mesh passes read by offset. The passes share frame_,
 * lightViewProjection_, shadowsOn_ and the GL state left by the pass before, so their order in
 * EndFrame matters. Counters gather in building_ and reach stats_ only when the frame ends.
 * Resource calls go on to RenderResources, which the passes query by handle.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/GlBuffer.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ImageFile.h"
#include "engine/render/QuadStream.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowMap.h"

namespace engine {
namespace {

// The slot is a pointer to member, so one loop in Init can build each program and store it in its
// own field.
struct ProgramSource {
  const char* name;
  const char* vertex;
  const char* fragment;
  std::unique_ptr<GlProgram> Renderer::*slot;
};

// The fragment shaders divide by end minus start, so the range must not be empty. With start and
// end both 50 this gives (1e30, 2e30); a distance of 100 then comes out near -1 and clamps to no
// fog.
glm::vec2 FogRange(const FrameSettings& f) {
  // An empty range means no fog: push it beyond any distance.
  return f.fogEnd > f.fogStart ? glm::vec2(f.fogStart, f.fogEnd) : glm::vec2(1e30f, 2e30f);
}

// World size of one shadow texel: the light's projection is orthographic, so the length of its
// first row is 2 / width of the light volume.
float ShadowTexelWorld(const glm::mat4& m, int size) {
  // glm matrices are indexed column first, so these three elements are the first row without its
  // translation. A light volume 40 units wide has a row length of 0.05; with 2048 texels, one
  // texel covers 2 / (0.05 * 2048), about 0.02 units.
  const float rowLength = std::sqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0]);
  return 2.0f / (rowLength * static_cast<float>(size));
}

// Where the frame is in the glint period, worked out in double so hours of play keep it smooth.
float GlintCycle(double time) {
  // The whole cycles are dropped before narrowing to float: 1234.25 cycles give 0.25. Because
  // floor rounds down, a negative time works too: -0.25 gives 0.75.
  const double cycles = time / MaterialDesc::kGlintPeriod;
  return static_cast<float>(cycles - std::floor(cycles));
}

// Colour and alpha need separate factors. A layer of alpha 0.5 over an opaque pixel gives 0.5 * 1
// + 1 * 0.5 = 1; with the colour factors it would drop to 0.75.
void SetBlending(bool on) {
  if (!on) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Alpha accumulates as coverage, so the framebuffer stays opaque under blended layers.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Defined here rather than in the header because the unique_ptr members point to types the header
// only forward-declares.
Renderer::Renderer() = default;

// The sky's vertex array is a raw GL name, so it is deleted by hand; it is still 0 when Init
// stopped early. The other GL objects go with their members after this body, so the context must
// still be current.
Renderer::~Renderer() {
  if (skyVertexArray_) glDeleteVertexArrays(1, &skyVertexArray_);
}

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string& error) {
  // glGetString returns null when no context is current, which makes it a cheap test before any
  // other GL call.
  if (!glGetString(GL_VERSION)) {
    error = "renderer: no current OpenGL ES context";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. If Init fails, r destroys whatever
  // was already built.
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->Init(options, error)) return nullptr;
  return r;
}

bool Renderer::Init(const RendererOptions& options, std::string& error) {
  const ProgramSource programs[] = {
      {"mesh", shaders::kMeshVertex, shaders::kMeshFragment, &Renderer::meshProgram_},
      {"shadow depth", shaders::kDepthVertex, shaders::kDepthFragment, &Renderer::depthProgram_},
      {"sky", shaders::kSkyVertex, shaders::kSkyFragment, &Renderer::skyProgram_},
      {"billboard", shaders::kBillboardVertex, shaders::kBillboardFragment, &Renderer::billboardProgram_},
      {"2d", shaders::kQuad2DVertex, shaders::kQuad2DFragment, &Renderer::quadProgram_},
  };
  // Stops at the first program that fails to build, with error passed on to the caller.
  for (const ProgramSource& p : programs) {
    this->*p.slot = GlProgram::Build(p.name, p.vertex, p.fragment, error);
    if (!(this->*p.slot)) return false;
  }
  // Sampler units are stored in the program, so setting them once lasts for every frame. The two
  // must differ even with shadows off: GL rejects a draw whose samplers of different types share a
  // unit.
  meshProgram_->Use();
  meshProgram_->Set("uTexture", 0);
  meshProgram_->Set("uShadowMap", 1);
  // A size of zero or less leaves shadowMap_ null, which EndFrame takes as shadows off.
  if (options.shadowMapSize > 0) {
    shadowMap_ = ShadowMap::Create(options.shadowMapSize, error);
    if (!shadowMap_) return false;
  }
  // The public methods use resources_ without a null check. That holds because Create never hands
  // out a renderer whose Init failed.
  resources_ = std::make_unique<RenderResources>();
  instanceBuffer_ = std::make_unique<GlBuffer>(GL_ARRAY_BUFFER);
  billboardStream_ = std::make_unique<QuadStream>(3, sizeof(BillboardVertex), offsetof(BillboardVertex, uv),
                                                  offsetof(BillboardVertex, color));
  // Vertices here have 2D positions and one field more than billboards: the slot that tells the
  // shader which of a batch's two textures to sample.
  quadStream_ = std::make_unique<QuadStream>(2, sizeof(Vertex2D), offsetof(Vertex2D, uv), offsetof(Vertex2D, color),
                                             offsetof(Vertex2D, slot));
  glGenVertexArrays(1, &skyVertexArray_);  // the sky's triangle comes from gl_VertexID alone
  return true;
}

MeshId Renderer::CreateMesh(const MeshData& data) { return resources_->CreateMesh(data); }
bool Renderer::UpdateMesh(MeshId id, const MeshData& data) { return resources_->UpdateMesh(id, data); }
void Renderer::DestroyMesh(MeshId id) { resources_->DestroyMesh(id); }

Aabb Renderer::MeshBounds(MeshId id) const {
  const GlMesh* mesh = resources_->Mesh(id);
  return mesh ? mesh->Bounds() : Aabb{};
}

TextureId Renderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter,
                                  TextureWrap wrap) {
  std::string error;
  const TextureId id = resources_->CreateTexture(width, height, rgba, filter, wrap, error);
  // There is no error parameter here, so the reason is logged and the caller sees only a null
  // handle. LoadTexture hands its message back instead.
  if (!id) Log::Error("[Renderer] {}", error);
  return id;
}

TextureId Renderer::LoadTexture(const std::string& path, std::string& error, TextureFilter filter, TextureWrap wrap) {
  RgbaImage image;
  if (!ImageFile::Load(path, image, error)) return {};
  return resources_->CreateTexture(image.width, image.height, image.pixels, filter, wrap, error);
}

bool Renderer::UpdateTexture(TextureId id, int width, int height, std::span<const std::uint8_t> rgba) {
  return resources_->UpdateTexture(id, width, height, rgba);
}

void Renderer::DestroyTexture(TextureId id) { resources_->DestroyTexture(id); }

glm::ivec2 Renderer::TextureSize(TextureId id) const {
  const GlTexture* texture = resources_->Texture(id);
  return texture ? texture->Size() : glm::ivec2(0);
}

MaterialId Renderer::CreateMaterial(const MaterialDesc& desc) { return resources_->CreateMaterial(desc); }

bool Renderer::SetMaterialColor(MaterialId id, const glm::vec4& color) {
  return resources_->SetMaterialColor(id, color);
}

void Renderer::DestroyMaterial(MaterialId id) { resources_->DestroyMaterial(id); }

// Resets the queues and building_ but leaves stats_ alone, so Stats() keeps describing the
// previous frame until EndFrame. Anything submitted before this call is dropped.
void Renderer::BeginFrame(const FrameSettings& frame) {
  frame_ = frame;
  viewProjection_ = frame.projection * frame.view;
  opaque_.Clear();
  transparent_.Clear();
  billboards_.Clear();
  quads_.Clear();
  building_ = {};
}

// The material's transparent flag picks the batch. DrawShadows walks only opaque_, so a
// transparent mesh casts no shadow whatever its castShadows says.
void Renderer::Submit(MeshId mesh, MaterialId material, const glm::mat4& model) {
  const MaterialDesc* desc = resources_->Material(material);
  if (!desc || !resources_->Mesh(mesh)) {
    building_.rejectedSubmits++;
    return;
  }
  (desc->transparent ? transparent_ : opaque_)
      .Add(mesh, material, resources_->DrawClass(material), model, resources_->InstanceColor(material));
}

void Renderer::SubmitBillboard(const glm::vec3& position, const glm::vec2& size, float rotation, const glm::vec4& color,
                               TextureId texture) {
  billboards_.Add(position, size, rotation, color, texture);
}

void Renderer::Submit2D(const Quad2D& quad) { quads_.Add(quad); }

void Renderer::EndFrame() {
  const glm::ivec2 viewport = frame_.viewportSize;
  // With an empty viewport nothing is drawn and the last viewport is kept, but the counters,
  // rejected submissions included, are still published below.
  if (viewport.x > 0 && viewport.y > 0) {
    // Both batches are built before their matrices are read, since the groups index into the built
    // order.
    opaque_.BuildByPair();
    transparent_.BuildBackToFront(frame_.cameraPosition);
    const auto& a = opaque_.Matrices();
    const auto& b = transparent_.Matrices();
    // Room for both batches is made first, then filled in two parts. With 3 opaque and 2
    // transparent matrices of 64 bytes, the buffer takes 320 bytes and the transparent part starts
    // at byte 192, which is instance 3, the offset DrawMeshes gets below.
    instanceBuffer_->Upload(nullptr, (a.size() + b.size()) * sizeof(glm::mat4), GL_STREAM_DRAW);
    instanceBuffer_->UploadPart(0, a.data(), a.size() * sizeof(glm::mat4));
    instanceBuffer_->UploadPart(a.size() * sizeof(glm::mat4), b.data(), b.size() * sizeof(glm::mat4));

    // Decided once a frame, because the mesh passes must agree with whether the shadow pass ran.
    shadowsOn_ = shadowMap_ && frame_.shadowDistance > 0.0f;
    if (shadowsOn_) DrawShadows();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 origin = frame_.viewportOrigin;
    glViewport(origin.x, origin.y, viewport.x, viewport.y);
    // glClear obeys the depth mask and the scissor test but not the viewport. Depth writes must be
    // on here, or the old depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // the whole drawable: bars stay black
    DrawSky();
    DrawMeshes(opaque_, 0, false);
    DrawMeshes(transparent_, a.size(), true);
    DrawBillboards();
    Draw2D();
    // Undoes what the passes leave behind. A scissor box left on by Draw2D would crop the next
    // frame's clear.
    glBindVertexArray(0);
    SetBlending(false);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Remembered for ReadPixels, since the next BeginFrame may replace frame_ with another
    // viewport.
    lastViewport_ = viewport;
    lastOrigin_ = origin;
  }
  stats_ = building_;
}

// Shadow draws pass false, so they add to drawCalls but not to the triangle count.
void Renderer::CountDraw(int triangles, bool colourPass) {
  building_.drawCalls++;
  if (colourPass) building_.triangles += triangles;
}

void Renderer::DrawShadows() {
  // Kept in a member because DrawMeshes must project with the very matrix the depth was drawn
  // with.
  lightViewProjection_ = ShadowMap::LightViewProjection(frame_, shadowMap_->Size());
  shadowMap_->BeginPass();
  depthProgram_->Use();
  depthProgram_->Set("uLightViewProjection", lightViewProjection_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both faces cast, so open meshes (planes, quads) shadow too; the offset keeps surfaces from
  // shadowing themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 4.0f);
  // Opaque matrices sit at the start of the instance buffer, so g.first needs no offset here.
  for (const InstanceGroup& g : opaque_.Groups()) {
    const MaterialDesc* material = resources_->Material(g.material);
    GlMesh* mesh = resources_->Mesh(g.mesh);
    if (!material || !mesh || !material->castShadows) continue;
    mesh->DrawInstanced(*instanceBuffer_, g.first, static_cast<int>(g.count));
    building_.shadowDrawCalls++;
    CountDraw(0, false);
  }
  // Switched off again so that the depth of the later passes is not shifted.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawSky() {
  skyProgram_->Use();
  skyProgram_->Set("uInverseViewProjection", glm::inverse(viewProjection_));
  skyProgram_->Set("uTop", SrgbToLinear(frame_.skyTop));
  skyProgram_->Set("uHorizon", SrgbToLinear(frame_.skyHorizon));
  skyProgram_->Set("uBottom", SrgbToLinear(frame_.skyBottom));
  // The sky neither tests nor writes depth, so the meshes drawn after it meet only the cleared
  // depth and cover it wherever they are.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  SetBlending(false);
  glBindVertexArray(skyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  CountDraw(1, true);
}

// Shared by the mesh and billboard programs so that both fade into the same fog. Both callers make
// the program current first.
void Renderer::SetFrameUniforms(const GlProgram& p) const {
  p.Set("uViewProjection", viewProjection_);
  p.Set("uCamera", frame_.cameraPosition);
  p.Set("uFogColor", SrgbToLinear(frame_.fogColor));
  p.Set("uFog", FogRange(frame_));
}

void Renderer::DrawMeshes(const InstanceBatcher& batch, std::size_t firstInstance, bool transparent) {
  if (batch.Empty()) return;
  const GlProgram& p = *meshProgram_;
  p.Use();
  SetFrameUniforms(p);
  p.Set("uLightDirection", frame_.UnitLightDirection());
  p.Set("uLight", SrgbToLinear(frame_.lightColor) * frame_.lightIntensity);
  p.Set("uAmbient", SrgbToLinear(frame_.ambient));
  // Set even with shadows off, when it may date from an earlier frame; uShadows is then 0 and the
  // result goes unread.
  p.Set("uLightViewProjection", lightViewProjection_);
  if (shadowsOn_) {
    // The normal bias is in world units and the texel step in map coordinates. For a texel of 0.02
    // units the lookup point moves 0.03 along the normal, which keeps a surface from shadowing
    // itself.
    const float texel = ShadowTexelWorld(lightViewProjection_, shadowMap_->Size());
    p.Set("uShadowTexel", 1.0f / static_cast<float>(shadowMap_->Size()));
    p.Set("uNormalBias", texel * 1.5f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->DepthTexture());
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // A left-handed scene is shown through a mirrored view (z flipped), which reverses the winding
  // of every triangle on screen; the front face follows, so meshes keep one winding either way.
  glFrontFace(glm::determinant(glm::mat3(frame_.view)) < 0.0f ? GL_CW : GL_CCW);
  // Transparent meshes are still hidden by opaque ones but write no depth, so they cannot cut out
  // blended layers drawn later.
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  SetBlending(transparent);
  p.Set("uOpaque", transparent ? 0 : 1);
  p.Set("uGlintCycle", GlintCycle(frame_.time));
  // The shadow map binding above leaves unit 1 active. Without this line the loop would bind
  // material textures over the shadow map.
  glActiveTexture(GL_TEXTURE0);
  for (const InstanceGroup& g : batch.Groups()) {
    const MaterialDesc* material = resources_->Material(g.material);
    GlMesh* mesh = resources_->Mesh(g.mesh);
    // Submit checked these handles, but either resource may have been destroyed since.
    if (!material || !mesh) continue;
    p.Set("uLit", material->lit ? 1 : 0);
    p.Set("uGlint", material->glint);
    p.Set("uShadows", shadowsOn_ && material->receiveShadows ? 1 : 0);
    p.Set("uTextured", material->texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, resources_->TextureName(material->texture));
    // g.first counts within its own batch. With 5 opaque instances ahead, a transparent group
    // starting at 2 draws from instance 7.
    mesh->DrawInstanced(*instanceBuffer_, firstInstance + g.first, static_cast<int>(g.count));
    building_.meshDrawCalls++;
    building_.instances += static_cast<int>(g.count);
    // A mesh of 36 indices drawn 10 times counts 36 / 3 * 10 = 120 triangles.
    CountDraw(mesh->IndexCount() / 3 * static_cast<int>(g.count), true);
  }
}

void Renderer::DrawBillboards() {
  if (billboards_.Size() == 0) return;
  billboards_.Build(frame_.view);
  billboardStream_->Upload(billboards_.Vertices().data(), billboards_.Size());
  billboardProgram_->Use();
  SetFrameUniforms(*billboardProgram_);
  billboardProgram_->Set("uTexture", 0);
  glEnable(GL_DEPTH_TEST);
  // Billboards are tested against the scene but write no depth, so the clear corners of one cannot
  // hide another behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  SetBlending(true);
  glActiveTexture(GL_TEXTURE0);
  for (const BillboardRun& run : billboards_.Runs()) {
    glBindTexture(GL_TEXTURE_2D, resources_->TextureName(run.texture));
    billboardStream_->Draw(run.firstQuad, run.quadCount);
    CountDraw(static_cast<int>(run.quadCount) * 2, true);
  }
  building_.billboards = static_cast<int>(billboards_.Size());
}

void Renderer::Draw2D() {
  if (quads_.QuadCount() == 0) return;
  quadStream_->Upload(quads_.Vertices().data(), quads_.QuadCount());
  quadProgram_->Use();
  quadProgram_->Set("uTexture0", 0);
  quadProgram_->Set("uTexture1", 1);
  quadProgram_->Set("uScreen", glm::vec2(frame_.viewportSize));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  SetBlending(true);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch2D& batch : quads_.Batches()) {
    if (batch.clip) {
      // Scissor boxes count from the bottom-left; clip rects from the top-left.
      const glm::ivec2 lo(std::floor(batch.clip->min.x), std::floor(batch.clip->min.y));
      // Rounding goes outwards, so a partly covered edge pixel is kept: a clip from 10.4 to 20.2
      // becomes 10 to 21.
      const glm::ivec2 hi(std::ceil(batch.clip->max.x), std::ceil(batch.clip->max.y));
      glEnable(GL_SCISSOR_TEST);
      const glm::ivec2 origin = frame_.viewportOrigin;
      // With a viewport origin of 10, a height of 600 and a clip from 100 to 150, the box starts
      // at 10 + 600 - 150 = 460 and is 50 high.
      glScissor(origin.x + lo.x, origin.y + frame_.viewportSize.y - hi.y, hi.x - lo.x, hi.y - lo.y);
    } else {
      // The scissor test may still be on from the batch before.
      glDisable(GL_SCISSOR_TEST);
    }
    for (int i = Batch2D::kTextures - 1; i >= 0; --i) {  // ends with unit 0 active
      glActiveTexture(GL_TEXTURE0 + i);
      glBindTexture(GL_TEXTURE_2D, resources_->TextureName(batch.textures[i]));
    }
    quadStream_->Draw(batch.firstQuad, batch.quadCount);
    CountDraw(static_cast<int>(batch.quadCount) * 2, true);
  }
  // Unit 1 is the mesh pass's shadow map: leave no UI texture there.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  building_.quads2D = static_cast<int>(quads_.QuadCount());
}

// Reads the area of the last frame drawn, not of frame_, and returns an empty image when there has
// been none.
RgbaImage Renderer::ReadPixels() const {
  RgbaImage image;
  if (lastViewport_.x <= 0 || lastViewport_.y <= 0) return image;
  image.width = lastViewport_.x;
  image.height = lastViewport_.y;
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * image.height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(lastOrigin_.x, lastOrigin_.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.pixels.resize(bottomUp.size());
  // GL returns the bottom row first, so rows are copied in reverse: in an image 3 high, row 0
  // comes from source row 2.
  for (int y = 0; y < image.height; ++y)
    std::copy_n(bottomUp.data() + (image.height - 1 - y) * row, row, image.pixels.data() + y * row);
  return image;
}

bool Renderer::SavePng(const std::string& path, std::string& error) const {
  const RgbaImage image = ReadPixels();
  if (image.IsEmpty()) {
    error = "png '" + path + "': no frame has been drawn yet";
    return false;
  }
  return ImageFile::SavePng(path, image, error);
}

}  // namespace engine
