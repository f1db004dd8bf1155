// GiantNumber.Convert across the ranges the counters show, from plain to lettered amounts.
#include <benchmark/benchmark.h>

#include "game/utils/GiantNumber.h"

namespace {

void BM_GiantNumberConvert(benchmark::State& state) {
  const double amounts[] = {0, 742, 999.5, 1999, 12345678, 4.2e11, 9.99e17, 1234e18, 1e40, 1.7e308};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(KobResources::KobUtils::GiantNumber::Convert(amounts[i]));
    i = (i + 1) % std::size(amounts);
  }
}
BENCHMARK(BM_GiantNumberConvert);

}  // namespace

BENCHMARK_MAIN();
