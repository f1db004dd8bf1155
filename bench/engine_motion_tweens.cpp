// Tweens as a busy zone runs them: many position tweens stepping at once, against the same eased
// move written by hand, and the cost of starting one into reserved storage.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/motion/Easing.h"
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

// The same eased move written by hand over the same objects, the floor a tween update is held to:
// per object its own start, end, clock and length in plain arrays, and one eased world position.
struct BareMoves {
  std::vector<glm::vec3> from, to;
  std::vector<float> elapsed, duration;

  BareMoves(const std::vector<Object*>& objects, const std::vector<glm::vec3>& ends, float length) : to(ends) {
    for (Object* o : objects) from.push_back(o->GetTransform().Position());
    elapsed.assign(objects.size(), 0.0f);
    duration.assign(objects.size(), length);
  }
  void Step(const std::vector<Object*>& objects, float dt) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      elapsed[i] += dt;
      const float p = engine::Easing::Evaluate(Ease::OutQuad, elapsed[i] / duration[i]);
      objects[i]->GetTransform().SetPosition(from[i] + (to[i] - from[i]) * p);
    }
  }
};

// The thread's own CPU clock: on a machine busy with other work, time spent waiting for a core
// lands in neither half of the pair.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One frame of N running position tweens, per tween, and in the same run the bare loop above over
// the same objects, alternating frame by frame: `ratio` is the tween update's CPU time over the bare
// loop's. Tweens are long so none finishes mid-run.
void BM_RunningPositionTweens(benchmark::State& state) {
  constexpr float kLength = 1e6f, kDt = 1.0f / 60.0f;
  const int count = static_cast<int>(state.range(0));
  Field field(count);
  TweenSystem& tweens = field.world.GetSubsystem<TweenSystem>();
  tweens.Reserve(static_cast<std::size_t>(count));
  std::vector<glm::vec3> ends;
  for (int i = 0; i < count; ++i) ends.push_back({static_cast<float>(i), 1.0f, 2.0f});
  for (int i = 0; i < count; ++i)
    tweens.Move(*field.objects[static_cast<std::size_t>(i)], ends[static_cast<std::size_t>(i)], kLength)
        .Ease(Ease::OutQuad);
  tweens.Animate(0.0f);  // the tweens capture their start
  BareMoves bare(field.objects, ends, kLength);
  double tweenTime = 0.0, bareTime = 0.0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    tweens.Animate(kDt);
    const double middle = ThreadSeconds();
    bare.Step(field.objects, kDt);
    bareTime += ThreadSeconds() - middle;
    tweenTime += middle - start;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["per_tween"] = tweenTime / frames / count;
  state.counters["bare_per_object"] = bareTime / frames / count;
  state.counters["ratio"] = tweenTime / bareTime;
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
