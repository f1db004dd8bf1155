// 500 characters animated by the look-at scene's controller: half walking, half idling, with
// blends going on, stepped as the animate phase steps them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorSystem.h"

namespace {

using namespace engine;

// Builds a root, its hips and six parts under them, eight objects in all. The root stays inactive
// until the Animator has its controller, so activation finds it set. All characters share the one
// controller.
Object* MakeCharacter(World& world, const AnimatorController& controller) {
  Object* root = world.CreateObject("Miner");
  root->SetActive(false);
  Object* hips = world.CreateObject("Hips", root);
  for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) world.CreateObject(part, hips);
  root->AddComponent<Animator>()->controller.asset = const_cast<AnimatorController*>(&controller);
  root->SetActive(true);
  return root;
}

void BM_StepAnimators(benchmark::State& state) {
  // Declared before the world and so destroyed after it: the world's animators point at the
  // controller obtained here.
  ContentLibrary library(std::string(ORVANE_SOURCE_DIR) + "/content");
  std::vector<std::string> errors;
  const Asset* asset = library.GetAsset("tables/MinerLookAnimator.json", "AnimatorController", errors);
  if (!asset) {
    state.SkipWithError("cannot load tables/MinerLookAnimator.json");
    return;
  }
  // The cast is unchecked and relies on the type name passed to GetAsset.
  const auto& controller = static_cast<const AnimatorController&>(*asset);
  EngineWorld world;
  world.Scenes().CreateScene("Bench");
  const int count = static_cast<int>(state.range(0));
  std::vector<Animator*> animators;
  for (int i = 0; i < count; ++i) animators.push_back(MakeCharacter(world, controller)->GetComponent<Animator>());
  // Hashed once here, so the timed loop looks the parameter up without hashing its name.
  const int speed = Animator::StringToHash("Speed");
  for (int i = 0; i < count; i += 2) animators[static_cast<std::size_t>(i)]->SetFloat(speed, 1.0f);
  AnimatorSystem& system = world.GetSubsystem<AnimatorSystem>();
  int frame = 0;
  for (auto _ : state) {
    // Calls the animator system directly rather than World::Step, which keeps the rest of the
    // frame out of the time.
    system.Animate(1.0f / 60.0f);
    // Every second, a tenth of them swap between walking and idling, so blends keep happening.
    if (++frame % 60 == 0)
      for (int i = frame / 60 % 10; i < count; i += 10) {
        // At frame 60 the offset is 1, so with 500 characters numbers 1, 11 and on to 491 swap, 50
        // in all. Frame 600 gives offset 0, and each group's turn comes round every 600 frames.
        Animator& a = *animators[static_cast<std::size_t>(i)];
        a.SetFloat(speed, a.GetFloat(speed) > 0.5f ? 0.0f : 1.0f);
      }
  }
}
BENCHMARK(BM_StepAnimators)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
