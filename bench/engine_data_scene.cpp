// Building a scene of 1,000 objects from its JSON file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"

namespace {

// The names given to the visitor are the keys the generated file writes for each component: a
// number, a vector and a reference to another object.
struct Spin : engine::Behaviour {
  ORVANE_COMPONENT(Spin)
 public:
  float speed = 1;
  glm::vec3 axis{0, 1, 0};
  engine::Ref<engine::Object> target;
  void Reflect(engine::Visitor& v) override {
    v("speed", speed);
    v("axis", axis);
    v("target", target);
  }
};
ORVANE_REGISTER_COMPONENT(Spin);

void BM_LoadScene1000Objects(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "orvane_bench_scene";
  fs::create_directories(dir / "scenes");
  {
    // The enclosing block closes the stream, and so flushes the file, before the library reads it.
    std::ofstream out(dir / "scenes/Big.json");
    out << R"({"objects": [)";
    // Object 7 is named O7 and stands at (7, 0, 2). Each Spin targets O0, the first object, whose
    // own Spin therefore targets itself.
    for (int i = 0; i < 1000; ++i)
      out << (i ? "," : "") << R"({"name": "O)" << i << R"(", "position": [)" << i
          << R"(, 0, 2], "rotation": [0, 45, 0],
        "components": [{"type": "Spin", "speed": 2.5, "axis": [0, 1, 0], "target": "O0"}]})";
    out << "]}";
  }
  engine::EngineWorld world;
  engine::ContentLibrary library(dir.string());
  for (auto _ : state) {
    // Declared inside the loop, so each pass starts empty, and destroying the objects left in
    // roots is timed along with building them.
    std::vector<std::unique_ptr<engine::Object>> roots;
    std::vector<std::string> errors;
    library.BuildScene({"Big", "scenes/Big.json"}, roots, errors);
    benchmark::DoNotOptimize(roots.data());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
