// Reading an input script: a recorded session of a long run holds millions of entries, and the
// time to read one must grow with its length, not faster.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/InputScript.h"

namespace {

// A recording's shape: frame-timed key events, one or two a frame, and the frame deltas.
std::string Script(long entries) {
  std::string text = R"({"seed": 4, "frameDeltas": [)";
  for (long i = 0; i < entries / 2; ++i) text += i == 0 ? "0.016667" : ",0.016667";
  text += R"(], "entries": [)";
  for (long i = 0; i < entries; ++i) {
    if (i > 0) text += ',';
    text += R"({"frame": )" + std::to_string(i / 2) + (i % 2 == 0 ? R"(, "keyDown": "A"})" : R"(, "keyUp": "A"})");
  }
  return text + "]}";
}

void BM_ParseInputScript(benchmark::State& state) {
  const std::string text = Script(state.range(0));
  std::string error;
  for (auto _ : state) {
    auto script = engine::InputScript::Parse(text, "bench.json", error);
    if (!script) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(script);
  }
  state.SetComplexityN(state.range(0));
  state.counters["entries_per_s"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseInputScript)
    ->RangeMultiplier(4)
    ->Range(12'500, 3'200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
