// A headless frame of the game scene as the program runs it while the miner mines: the first
// zone's terrains loaded (2,858 blocks), the autoplay bot at work (walking, swinging, fetching the
// pieces it releases) and 200 more ore pieces lying on the ground away from it. Also the heap
// allocations of those frames (malloc and friends counted, so the physics library's show too),
// split by what happened in the frame: nothing of note, a hit, pieces leaving the pool, a pickup.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MallocCounter.h"
#include "engine/app/Application.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/StoreService.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningTerrain.h"
#include "game/utils/ObjectPool.h"

namespace {

using KobResources::KobUtils::ObjectPool;
using Orvane::CollectableOre;
using Orvane::MiningBlock;

// The game scene in an engine world, as the program loads it, with the bot and the lying pieces.
struct MiningGame {
  std::string savePath;
  engine::ContentLibrary library{engine::DefaultContentDir()};
  std::unique_ptr<engine::EngineWorld> world;
  int blocks = 0;
  int hits = 0, pickups = 0;
  engine::ScopedConnection hit = MiningBlock::OnBlockHit.Add([this](MiningBlock&, glm::vec3) { ++hits; });
  engine::ScopedConnection picked = CollectableOre::OnBlockCollected.Add([this](CollectableOre&) { ++pickups; });

  // spacing: units between neighbouring lying pieces, laid 20 a row.
  explicit MiningGame(float spacing) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    savePath = (std::filesystem::temp_directory_path() / fmt::format("orvane-bench-mining-{}.db", ::getpid())).string();
    Remove();
    std::vector<std::string> errors;
    std::vector<engine::BuildEntry> build;
    library.LoadProject(errors);  // before the world: physics reads the layers
    library.LoadBuildList(build, errors);
    world = std::make_unique<engine::EngineWorld>();
    std::string error;
    if (!world->GetSubsystem<engine::StoreService>().Open(savePath, error)) throw std::runtime_error(error);
    engine::SceneManager& scenes = world->Scenes();
    scenes.SetBuildList(build);
    scenes.SetBuilder(
        [this](const engine::BuildEntry& e, auto& roots, auto& errs) { return library.BuildScene(e, roots, errs); });
    if (!scenes.LoadScene("Game")) throw std::runtime_error("the game scene does not load");
    world->CreateObject("Autoplay")->AddComponent(*engine::ComponentRegistry::Find("AutoplayBot"));
    world->RunFrames(60);  // the zone is in: its first load is instant
    std::vector<Orvane::MiningTerrain*> terrains;
    world->FindObjectsOfType(terrains);
    for (const Orvane::MiningTerrain* t : terrains) blocks += t->ActiveBlocks();
    // 200 pieces on open ground north-east of the terrains, out of the bot's fetching range.
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 at(float(i % 20) * spacing, 0.3f, 72.0f + float(i / 20) * spacing);
      if (!CollectableOre::GetOre(i % 4 ? "Iron" : "Gold", at, glm::quat(1, 0, 0, 0), false))
        throw std::runtime_error("the pool has no ore piece");
    }
    world->RunFrames(600);  // the bot at its first blocks, the pieces settled
  }
  ~MiningGame() {
    world.reset();
    Remove();
  }
  void Remove() const {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(savePath + suffix);
  }
  std::size_t FreePieces() const { return ObjectPool::Instance()->FreeCount(CollectableOre::kPoolId); }
};

// Frames of 1/60 s game time while the bot mines; a fixed number, so every run measures the same
// stretch of play.
void BM_MiningFrame(benchmark::State& state) {
  MiningGame game(float(state.range(0)) / 10.0f);
  const int hitsBefore = game.hits, pickupsBefore = game.pickups;
  for (auto _ : state) game.world->Step();
  state.counters["blocks"] = game.blocks;
  state.counters["hits"] = game.hits - hitsBefore;
  state.counters["pickups"] = game.pickups - pickupsBefore;
  state.counters["trigger_pairs"] = double(game.world->GetSubsystem<engine::PhysicsSystem>().TriggerPairCount());
}
// Pieces 1.5 apart (each pickup volume clear of the others) and heaped 0.6 apart (every volume
// overlapping its neighbours' pieces).
BENCHMARK(BM_MiningFrame)->ArgName("spacing_x10")->Arg(15)->Arg(6)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same stretch, each frame's allocations put down to what the frame did. A frame with a hit
// and one without differ by what the hit cost (its pieces leave the pool in the same frame).
void BM_MiningFrameAllocations(benchmark::State& state) {
  MiningGame game(1.5f);
  struct Tally {
    std::size_t frames = 0, allocations = 0;
    void Add(std::size_t n) { ++frames, allocations += n; }
    double Mean() const { return frames ? double(allocations) / double(frames) : 0.0; }
  } quiet, hit, released, pickup;
  for (auto _ : state) {
    for (int i = 0; i < 3000; ++i) {
      const int hits = game.hits, pickups = game.pickups;
      const std::size_t free = game.FreePieces();
      const long before = gAllocations.load();
      game.world->Step();
      const long n = gAllocations.load() - before;
      if (game.hits != hits) hit.Add(n);
      if (game.FreePieces() < free) released.Add(n);
      if (game.pickups != pickups) pickup.Add(n);
      if (game.hits == hits && game.pickups == pickups) quiet.Add(n);
    }
  }
  state.counters["quiet_frames"] = double(quiet.frames);
  state.counters["allocs/quiet_frame"] = quiet.Mean();
  state.counters["hit_frames"] = double(hit.frames);
  state.counters["allocs/hit_frame"] = hit.Mean();
  state.counters["release_frames"] = double(released.frames);
  state.counters["allocs/release_frame"] = released.Mean();
  state.counters["pickup_frames"] = double(pickup.frames);
  state.counters["allocs/pickup_frame"] = pickup.Mean();
}
BENCHMARK(BM_MiningFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
