// A zone-sized frame: 3,000 blocks of three kinds, 200 props of five kinds, 100 particles and a
// HUD of panels and glyph quads, on the offscreen GLES context at 540x960.
//   BuildAndSubmit: CPU time of the calling thread for BeginFrame .. EndFrame (batching, uploads,
//                   issuing GL calls); the GPU (llvmpipe here) finishes outside the timing.
//   FullFrameSoftware: wall time including glFinish, i.e. the frame rate on the software renderer.
//   BuildAndSubmitTinyMeshes: the same frame (same draws, instances, uploads) with one-triangle
//                   meshes. llvmpipe runs vertex shaders on the calling thread, so this is the
//                   figure for our CPU cost plus the driver's per-call cost, without the vertex
//                   work a real GPU does off the CPU.
//   SubmitOnly: BeginFrame and every Submit call of the frame, without EndFrame: what the scene
//                   graph pays per visible renderer.
//   BatchOnly: the CPU batching of the same submissions with no GL at all.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/render/CameraMath.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

struct Scene {
  std::unique_ptr<GraphicsContext> context;
  std::unique_ptr<Renderer> renderer;
  FrameSettings frame;
  std::vector<std::pair<MeshId, MaterialId>> kinds;      // 0..2 blocks, 3..7 props
  std::vector<std::pair<MeshId, MaterialId>> tinyKinds;  // the same pairs with one-triangle meshes
  std::vector<std::pair<int, glm::mat4>> objects;
  TextureId font;
};

Scene* GetScene() {
  static std::unique_ptr<Scene> scene = [] {
    auto s = std::make_unique<Scene>();
    std::string error;
    GraphicsOptions options;
    options.hidden = true;
    options.vsync = false;
    s->context = GraphicsContext::Create(options, error);
    if (s->context) s->renderer = Renderer::Create(error);
    if (!s->renderer) {
      std::fprintf(stderr, "no renderer: %s\n", error.c_str());
      return std::unique_ptr<Scene>();
    }
    Renderer& r = *s->renderer;
    const MeshId block = r.CreateMesh(MeshBuilder::BevelledBlock(glm::vec3(0.95f), 0.08f));
    const MeshId props[] = {r.CreateMesh(MeshBuilder::Sphere(0.3f, 8, 16)),
                            r.CreateMesh(MeshBuilder::Cylinder(0.1f, 1.0f, 12)),
                            r.CreateMesh(MeshBuilder::Capsule(0.3f, 1.4f, 12)), r.CreateMesh(MeshBuilder::Cube(0.4f)),
                            r.CreateMesh(MeshBuilder::Quad(0.6f, 0.6f))};
    for (glm::vec3 c : {glm::vec3(0.55f), glm::vec3(0.7f, 0.5f, 0.4f), glm::vec3(0.95f, 0.75f, 0.2f)}) {
      MaterialDesc d;
      d.color = glm::vec4(c, 1);
      s->kinds.push_back({block, r.CreateMaterial(d)});
    }
    for (MeshId p : props) s->kinds.push_back({p, r.CreateMaterial(MaterialDesc{})});
    MeshData triangle;
    triangle.vertices = {Vertex{{0, 0, 0}}, Vertex{{0.1f, 0, 0}}, Vertex{{0, 0.1f, 0}}};
    triangle.indices = {0, 1, 2};
    for (const auto& [mesh, material] : s->kinds) s->tinyKinds.push_back({r.CreateMesh(triangle), material});
    for (int i = 0; i < 3000; ++i)
      s->objects.push_back({i % 7 == 0 ? 2 : (i % 3 == 0 ? 1 : 0),
                            glm::translate(glm::mat4(1.0f), {i % 60 - 30, 0.5f + (i / 1500), (i / 60) % 25 - 20})});
    for (int i = 0; i < 200; ++i)
      s->objects.push_back({3 + i % 5, glm::translate(glm::mat4(1.0f), {i % 20 - 10, 1.5f, i / 20 - 5})});
    std::vector<std::uint8_t> atlas(256 * 256 * 4, 255);
    s->font = r.CreateTexture(256, 256, atlas);
    FrameSettings& f = s->frame;
    const glm::vec3 eye(0, 12, 14);
    f.view = glm::lookAt(eye, glm::vec3(0, 0, -6), glm::vec3(0, 1, 0));
    f.projection = CameraMath::Perspective(glm::radians(55.0f), 540.0f / 960.0f, 0.3f, 200.0f);
    f.cameraPosition = eye;
    f.viewportSize = s->context->DrawableSize();
    return s;
  }();
  return scene.get();
}

void SubmitFrame(Scene& s, bool tiny = false) {
  Renderer& r = *s.renderer;
  const auto& kinds = tiny ? s.tinyKinds : s.kinds;
  r.BeginFrame(s.frame);
  for (const auto& [kind, model] : s.objects) r.Submit(kinds[kind].first, kinds[kind].second, model);
  for (int i = 0; i < 100; ++i)
    r.SubmitBillboard({std::sin(i * 0.7f) * 3, 1 + 0.03f * i, -2}, glm::vec2(0.2f), 0.1f * i, {1, 0.9f, 0.5f, 0.8f});
  r.Submit2D(Quad2D::FromRect({{20, 20}, {520, 100}}, {0, 0, 0, 0.6f}));  // panel
  for (int i = 0; i < 40; ++i)                                            // FPS and coin text
    r.Submit2D(Quad2D::FromRect({{30.0f + 12 * i, 40}, {40.0f + 12 * i, 60}}, glm::vec4(1), s.font,
                                {0.1f * (i % 10), 0, 0.1f * (i % 10) + 0.1f, 0.1f}));
  r.Submit2D(Quad2D::FromRect({{170, 700}, {370, 900}}, {1, 1, 1, 0.3f}));  // joystick
  r.EndFrame();
}

void BuildAndSubmit(benchmark::State& state, bool tiny) {
  Scene* s = GetScene();
  if (!s) {
    state.SkipWithError("no GLES 3 context");
    return;
  }
  for (auto _ : state) {
    SubmitFrame(*s, tiny);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  const RenderStats& st = s->renderer->Stats();
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["shadowDraws"] = st.shadowDrawCalls;
  state.counters["instances"] = st.instances;
  state.counters["triangles"] = st.triangles;
}
void BM_BuildAndSubmit(benchmark::State& state) { BuildAndSubmit(state, false); }
void BM_BuildAndSubmitTinyMeshes(benchmark::State& state) { BuildAndSubmit(state, true); }
BENCHMARK(BM_BuildAndSubmit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndSubmitTinyMeshes)->Unit(benchmark::kMillisecond);

void BM_FullFrameSoftware(benchmark::State& state) {
  Scene* s = GetScene();
  if (!s) {
    state.SkipWithError("no GLES 3 context");
    return;
  }
  for (auto _ : state) {
    SubmitFrame(*s);
    s->context->SwapBuffers();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SubmitOnly(benchmark::State& state) {
  Scene* s = GetScene();
  if (!s) {
    state.SkipWithError("no GLES 3 context");
    return;
  }
  Renderer& r = *s->renderer;
  for (auto _ : state) {
    r.BeginFrame(s->frame);
    for (const auto& [kind, model] : s->objects) r.Submit(s->kinds[kind].first, s->kinds[kind].second, model);
    for (int i = 0; i < 100; ++i) r.SubmitBillboard({0, 1, -2}, glm::vec2(0.2f), 0.1f * i, glm::vec4(1));
    for (int i = 0; i < 42; ++i) r.Submit2D(Quad2D::FromRect({{10, 10}, {20, 20}}, glm::vec4(1), s->font));
  }
  r.BeginFrame(s->frame);  // leave nothing pending
}
BENCHMARK(BM_SubmitOnly)->Unit(benchmark::kMicrosecond);

void BM_BatchOnly(benchmark::State& state) {
  std::vector<glm::mat4> models;
  for (int i = 0; i < 3200; ++i) models.push_back(glm::translate(glm::mat4(1.0f), {i % 60, 0, i / 60}));
  InstanceBatcher batcher;
  for (auto _ : state) {
    batcher.Clear();
    for (int i = 0; i < 3200; ++i)
      batcher.Add(MeshId{static_cast<std::uint32_t>(i < 3000 ? 0 : 1 + i % 5), 1},
                  MaterialId{static_cast<std::uint32_t>(i % 3), 1}, models[i]);
    batcher.BuildByPair();
    benchmark::DoNotOptimize(batcher.Matrices().data());
  }
}
BENCHMARK(BM_BatchOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
