// The scene tools/peer-bench.sh builds in this engine and in another one, side by side: a ground,
// 3,000 static boxes with a mesh each, 200 small balls dropped on them and a kinematic capsule
// walking a circle, headless, one physics tick a frame. Counters: the wall clock at the end of the
// first frame (milliseconds since the epoch, for the script to set against the moment it started
// the process), the median frame over the 600 frames that follow, and the resident memory then.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

constexpr float kTick = 1.0f / 60.0f;
constexpr int kFrames = 600;

Object* Thing(World& world, const char* name, glm::vec3 position, glm::vec3 scale, PrimitiveMesh mesh) {
  Object* o = world.CreateObject(name);
  o->GetTransform().SetLocal(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), scale);
  o->SetActive(false);
  o->AddComponent<MeshRenderer>()->mesh = mesh;
  return o;
}

// Boxes are unit cubes on the ground over x in [0, 60) and z in [0, 50); the balls fall on them
// from 2 to 6 units up, spread by a fixed sequence.
Object* BuildScene(World& world, std::vector<Object*>& balls) {
  Object* ground = Thing(world, "Ground", {30.0f, -0.5f, 25.0f}, {80.0f, 1.0f, 70.0f}, PrimitiveMesh::Cube);
  ground->AddComponent<BoxCollider>();
  ground->SetActive(true);
  for (int x = 0; x < 60; ++x)
    for (int z = 0; z < 50; ++z) {
      Object* box = Thing(world, "Box", {x + 0.5f, 0.5f, z + 0.5f}, glm::vec3(1.0f), PrimitiveMesh::Cube);
      box->AddComponent<BoxCollider>();
      box->SetActive(true);
    }
  for (int i = 0; i < 200; ++i) {
    const float x = 1.0f + static_cast<float>((i * 37) % 58), z = 1.0f + static_cast<float>((i * 53) % 48);
    const float y = 2.0f + static_cast<float>(i % 5);
    Object* ball = Thing(world, "Ball", {x, y, z}, glm::vec3(0.3f), PrimitiveMesh::Sphere);
    ball->AddComponent<SphereCollider>()->radius = 0.5f;  // a 0.3-wide mesh's sphere: radius 0.15
    ball->AddComponent<Rigidbody>();
    ball->SetActive(true);
    balls.push_back(ball);
  }
  Object* walker = Thing(world, "Walker", {30.0f, 2.0f, 15.0f}, glm::vec3(1.0f), PrimitiveMesh::Capsule);
  auto* capsule = walker->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  walker->AddComponent<Rigidbody>()->isKinematic = true;
  walker->SetActive(true);
  return walker;
}

// The capsule walks a circle of 10 units round the middle of the field, a turn every 10 seconds.
void Walk(Object& walker, int frame) {
  const float angle = 2.0f * 3.14159265f * static_cast<float>(frame) * kTick / 10.0f;
  walker.GetTransform().SetPosition({30.0f + 10.0f * std::cos(angle), 2.0f, 25.0f + 10.0f * std::sin(angle)});
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_PeerScene(benchmark::State& state) {
  for (auto _ : state) {
    EngineWorld world;
    world.Clock().fixedDeltaTime = kTick;  // one physics tick a frame: frames are 1/60 s headless
    world.GetSubsystem<PhysicsSystem>();   // before the colliders, as the application has it
    world.Scenes().CreateScene("Peer");
    std::vector<Object*> balls;
    Object* walker = BuildScene(world, balls);
    Walk(*walker, 0);
    world.Step();
    const double firstFrame =
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::vector<double> frames;
    for (int frame = 1; frame <= kFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      Walk(*walker, frame);
      world.Step();
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(frames.begin(), frames.begin() + kFrames / 2, frames.end());
    state.counters["first_frame_epoch_ms"] = firstFrame;
    state.counters["median_frame_ms"] = frames[kFrames / 2];
    state.counters["resident_MB"] = ResidentMegabytes();
    // That the balls fell and lie on the boxes (tops at 1): the physics ran.
    state.counters["balls_resting"] = static_cast<double>(std::count_if(
        balls.begin(), balls.end(), [](const Object* b) { return b->GetTransform().Position().y < 1.5f; }));
  }
}
BENCHMARK(BM_PeerScene)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
