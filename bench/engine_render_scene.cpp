// The look-at view from the scene graph: 3,000 blocks of three kinds, 200 small objects of two
// kinds and a particle system holding about 100 particles, seen by a camera driven by a virtual
// camera, on the offscreen GLES context at 540x960.
//   BuildAndSubmit: CPU time of RenderSystem::BuildFrame with a renderer: camera, culling of
//                   every registered renderer, OnBecameVisible bookkeeping, BeginFrame and every
//                   Submit and billboard of the frame (EndFrame is not included).
//   CullHeadless:   the same without a renderer: what a headless run pays per frame (no culling
//                   while no component type overrides OnBecameVisible).
//   CullHeadlessListened: the same once one object listens to OnBecameVisible: every frame culls.
//   FullFrameSoftware: wall time of a whole Render() (BuildFrame, EndFrame) plus glFinish and the
//                   swap: the frame rate on the software renderer.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"

namespace {

using namespace engine;

struct SceneWorld {
  std::unique_ptr<GraphicsContext> context;
  std::unique_ptr<EngineWorld> world;
  RenderSystem* system = nullptr;
};

void Populate(World& world) {
  const Color kinds[] = {{0.55f, 0.54f, 0.52f, 1}, {0.65f, 0.41f, 0.29f, 1}, {0.91f, 0.73f, 0.24f, 1}};
  for (int i = 0; i < 3000; ++i) {
    Object* o = world.CreateObject("Block");
    o->GetTransform().SetPosition({(i % 55 - 27) * 1.1f, 0.5f, (i / 55) * 1.1f - 6.0f});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveMesh::BevelledBlock;
    r->bevel = 0.1f;
    r->color = kinds[(i * 7) % 10 < 8 ? 0 : (i % 2 ? 1 : 2)];
  }
  for (int i = 0; i < 200; ++i) {
    Object* o = world.CreateObject("Small");
    o->GetTransform().SetPosition({(i % 20 - 10) * 2.2f, 1.15f, (i / 20) * 4.4f});
    o->GetTransform().SetLocalScale(glm::vec3(0.3f));
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = i % 2 ? PrimitiveMesh::Sphere : PrimitiveMesh::Capsule;
    r->segments = 12;
    r->color = {1.0f, 0.82f, 0.29f, 1};
  }
  Object* sparks = world.CreateObject("Sparks");
  sparks->GetTransform().SetPosition({0, 0.2f, 9});
  auto* p = sparks->AddComponent<ParticleSystem>();
  p->rateOverTime = 40.0f;
  p->startLifetime = 2.5f;
  world.CreateObject("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, 30, 0});
  Object* camera = world.CreateObject("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->fieldOfView = 55.0f;
  camera->AddComponent<Environment>();
  Object* target = world.CreateObject("Target");
  target->GetTransform().SetPosition({0, 0, 12});
  Object* view = world.CreateObject("View");
  view->GetTransform().SetPosition({0, 8.5f, -7});
  view->AddComponent<VirtualCamera>()->lookAt = target;
  world.RunFrames(150);  // particles reach their steady count, the camera settles
}

SceneWorld* Get(bool withRenderer) {
  static std::unique_ptr<SceneWorld> scenes[2];
  auto& s = scenes[withRenderer];
  if (s) return s->system ? s.get() : nullptr;
  s = std::make_unique<SceneWorld>();
  std::string error;
  if (withRenderer) {
    GraphicsOptions options;
    options.hidden = true;
    options.vsync = false;
    s->context = GraphicsContext::Create(options, error);
    if (!s->context) return nullptr;
  }
  s->world = std::make_unique<EngineWorld>();
  s->system = &s->world->GetSubsystem<RenderSystem>();
  if (withRenderer) {
    auto renderer = Renderer::Create(error);
    if (!renderer) return nullptr;
    s->system->AttachRenderer(std::move(renderer));
  }
  Populate(*s->world);
  return s.get();
}

void Report(benchmark::State& state, const RenderSystem& system) {
  state.counters["visible"] = system.LastFrame().visible;
  state.counters["particles"] = system.LastFrame().particles;
  if (const Renderer* r = system.GetRenderer()) {
    state.counters["drawCalls"] = r->Stats().drawCalls;
    state.counters["instances"] = r->Stats().instances;
  }
}

void BuildAndSubmit(benchmark::State& state) {
  SceneWorld* s = Get(true);
  if (!s) return state.SkipWithError("no GLES 3 context");
  for (auto _ : state) s->system->BuildFrame();
  s->system->GetRenderer()->EndFrame();
  Report(state, *s->system);
}
BENCHMARK(BuildAndSubmit)->Unit(benchmark::kMicrosecond);

void CullHeadless(benchmark::State& state) {
  SceneWorld* s = Get(false);
  for (auto _ : state) s->system->BuildFrame();
  Report(state, *s->system);
}
BENCHMARK(CullHeadless)->Unit(benchmark::kMicrosecond);

class VisibilityProbe final : public engine::Behaviour {
  ORVANE_COMPONENT(VisibilityProbe)
 public:
  void OnBecameVisible() override { ++seen; }
  int seen = 0;
};

// Runs after CullHeadless: once the probe's type exists, every headless frame of this program culls.
void CullHeadlessListened(benchmark::State& state) {
  SceneWorld* s = Get(false);
  s->world->CreateObject("Probe")->AddComponent<VisibilityProbe>();
  for (auto _ : state) s->system->BuildFrame();
  Report(state, *s->system);
}
BENCHMARK(CullHeadlessListened)->Unit(benchmark::kMicrosecond);

void FullFrameSoftware(benchmark::State& state) {
  SceneWorld* s = Get(true);
  if (!s) return state.SkipWithError("no GLES 3 context");
  for (auto _ : state) {
    s->system->Render();
    glFinish();
    s->context->SwapBuffers();
  }
  Report(state, *s->system);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FullFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
