// Tweens as a busy zone runs them: many position tweens stepping at once, and the cost of
// starting one into reserved storage.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"

namespace {

using engine::Ease;
using engine::EngineWorld;
using engine::Object;
using engine::TweenSystem;
using engine::World;

struct Field {
  EngineWorld world;
  std::vector<Object*> objects;
  explicit Field(int count) {
    world.Scenes().CreateScene("Bench");
    for (int i = 0; i < count; ++i) objects.push_back(world.CreateObject("Crate"));
  }
};

// One frame of N running position tweens, per tween. Tweens are long so none finishes mid-run.
void BM_RunningPositionTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Field field(count);
  TweenSystem& tweens = field.world.GetSubsystem<TweenSystem>();
  tweens.Reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    tweens.Move(*field.objects[static_cast<std::size_t>(i)], {static_cast<float>(i), 1.0f, 2.0f}, 1e6f)
        .Ease(Ease::OutQuad);
  for (auto _ : state) tweens.Animate(1.0f / 60.0f);
  state.counters["per_tween"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningPositionTweens)->Arg(10000);

// Starting a tween with an ease, a delay and a small completion capture, into reserved storage.
// The pool is emptied between batches outside the timed part.
void BM_StartTween(benchmark::State& state) {
  constexpr int kBatch = 4096;
  Field field(kBatch);
  TweenSystem& tweens = field.world.GetSubsystem<TweenSystem>();
  tweens.Reserve(kBatch);
  int done = 0, i = 0;
  for (auto _ : state) {
    Object& target = *field.objects[static_cast<std::size_t>(i)];
    tweens.Move(target, {1, 2, 3}, 0.5f).Ease(Ease::OutBack).Delay(0.1f).OnComplete([&done, i] { done += i; });
    if (++i == kBatch) {
      state.PauseTiming();
      tweens.KillAll();
      tweens.Animate(0.0f);
      i = 0;
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_StartTween);

}  // namespace

BENCHMARK_MAIN();
