// A headless frame of the game scene as the program runs it, at the content's size (3,200 blocks)
// and with the block field tiled side by side up to 16 times (51,200 blocks), idle and with the
// autoplay bot; heap allocations per steady frame (malloc and friends counted, so the physics
// library's allocations show too); and the program's start-up of the game scene headless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <fstream>

#include "MallocCounter.h"
#include "engine/app/Application.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/StoreService.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// The content beside the program, as the program finds it (the build folder adds the fonts).
const std::string kContent = DefaultContentDir();

// The game scene in a world set up as the program sets it up, its block field tiled `tiles` times.
struct GameScene {
  std::string savePath;
  std::unique_ptr<ContentLibrary> library;
  std::unique_ptr<EngineWorld> world;
  int blocks = 0;

  GameScene(int tiles, bool bot) {
    Log::SetStderrLevel(LogLevel::Warning);
    savePath = (std::filesystem::temp_directory_path() / fmt::format("orvane-bench-{}.db", ::getpid())).string();
    std::filesystem::remove(savePath);
    library = std::make_unique<ContentLibrary>(kContent);
    std::vector<std::string> errors;
    library->LoadProject(errors);  // layers, before the physics system reads them
    world = std::make_unique<EngineWorld>(WorldOptions{});
    std::string error;
    if (!world->GetSubsystem<StoreService>().Open(savePath, error)) throw std::runtime_error(error);
    Load();
    Tile(tiles);
    if (bot) AddBot();
    world->RunFrames(120);  // past start-up work, pools filled, the bot under way
  }
  ~GameScene() {
    world.reset();
    library.reset();
    std::filesystem::remove(savePath);
    std::filesystem::remove(savePath + "-wal");
    std::filesystem::remove(savePath + "-shm");
  }

  // The game scene's objects without its zones, and in their place a field of 3,200 static
  // blocks in three kinds: the engine's cost per block, apart from the game's terrains.
  static nlohmann::json SceneWithBlockField() {
    std::ifstream in(kContent + "/scenes/Game.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    auto& objects = scene["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const nlohmann::json& o) { return o["name"] == "ZoneLoader"; }),
                  objects.end());
    objects.push_back({{"name", "Ground"},
                       {"template", "templates/Ground.json"},
                       {"position", {0, -0.5, 10}},
                       {"scale", {90, 1, 90}}});
    nlohmann::json blocks = nlohmann::json::array();
    const char* kinds[] = {"templates/BlockStone.json", "templates/BlockStone.json", "templates/BlockIron.json",
                           "templates/BlockGold.json"};
    for (int i = 0; i < 3200; ++i) {
      const int x = i % 80, z = i / 80;
      blocks.push_back({{"template", kinds[(x * 7 + z * 13) % 4]}, {"position", {(x - 40) * 1.05, 0.5, 4 + z * 1.05}}});
    }
    objects.push_back({{"name", "Blocks"}, {"children", blocks}});
    return scene;
  }

  void Load() {
    std::vector<std::string> errors;
    SceneManager& scenes = world->Scenes();
    scenes.SetBuildList({{"Game", "scenes/Game.json"}});
    ContentLibrary* lib = library.get();
    const nlohmann::json objects = SceneWithBlockField();
    scenes.SetBuilder([lib, objects](const BuildEntry& e, auto& roots, auto& errs) {
      return lib->BuildObjects(objects, e.name, roots, errs);
    });
    if (!scenes.LoadScene("Game")) throw std::runtime_error("the game scene does not load");
  }

  // Copies of the block field laid out on a grid beside the original, 4 a row.
  void Tile(int tiles) {
    Object* field = world->Find("Blocks");
    if (!field) throw std::runtime_error("no Blocks");
    const std::size_t original = field->Children().size();
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i < original; ++i) {
      const glm::vec3 p = field->Children()[i]->GetTransform().LocalPosition();
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const glm::vec3 stride = hi - lo + glm::vec3(2.0f);
    for (int t = 1; t < tiles; ++t) {
      const glm::vec3 offset(stride.x * float(t % 4), 0.0f, stride.z * float(t / 4));
      for (std::size_t i = 0; i < original; ++i) {
        const Object& block = *field->Children()[i];
        Object* copy = world->Instantiate(block, field);
        copy->GetTransform().SetLocalPosition(block.GetTransform().LocalPosition() + offset);
      }
    }
    blocks = static_cast<int>(field->Children().size());
  }

  void AddBot() {
    Object* bot = world->CreateObject("Autoplay");
    bot->AddComponent(*ComponentRegistry::Find("AutoplayBot"));
  }
};

void BM_GameFrame(benchmark::State& state) {
  GameScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) scene.world->Step();
  state.counters["blocks"] = scene.blocks;
  // Seconds of frame per block (printed with its SI prefix: "13n" is 13 ns).
  state.counters["per_block"] =
      benchmark::Counter(scene.blocks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"tiles", "bot"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Unit(benchmark::kMicrosecond);

// Allocations in steady idle frames: 600 frames after the warm-up, averaged.
void BM_GameFrameAllocations(benchmark::State& state) {
  GameScene scene(static_cast<int>(state.range(0)), false);
  std::size_t allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = gAllocations.load();
    scene.world->RunFrames(600);
    allocations += gAllocations.load() - before;
    frames += 600;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(frames);
}
BENCHMARK(BM_GameFrameAllocations)->ArgName("tiles")->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

// The program from its command line to the end of the game scene's first frame, headless, and its
// full teardown (the process goes on to the next run).
void BM_StartGameScene(benchmark::State& state) {
  const std::string save =
      (std::filesystem::temp_directory_path() / fmt::format("orvane-bench-start-{}.db", ::getpid())).string();
  std::vector<std::string> args = {"orvane",  "--headless", "--frames", "1",  "--content",   kContent,
                                   "--scene", "Game",       "--save",   save, "--log-level", "none"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // The program prints a summary line per run; it goes to /dev/null, the report stays on stdout.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  for (auto _ : state)
    if (RunApplication(static_cast<int>(argv.size()), argv.data(), false) != 0)  // the process goes on: full teardown
      state.SkipWithError("the program failed");
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(null);
  ::close(saved);
  std::filesystem::remove(save);
}
BENCHMARK(BM_StartGameScene)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
BENCHMARK_MAIN();
