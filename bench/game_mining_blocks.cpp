// Hits on pooled mining blocks from the real content: a hit that releases ore pieces, a hit that
// mines a block out (it goes back to the pool), and the pickup of a piece lying on the ground
// (credits its currency, raises the collected event, goes back to the pool). With the pool warm
// none of them may allocate; both malloc and operator new are counted, separately.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define ORVANE_COUNT_NEW
#include "MallocCounter.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/CurrencyCollectable.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/MiningBlock.h"
#include "game/utils/ObjectPool.h"

namespace {
using KobResources::KobUtils::ObjectPool;
using Orvane::CollectableOre;
using Orvane::MiningBlock;
const glm::quat kIdentity(1, 0, 0, 0);

// The content's currency manager and ground, and a pool of the content's templates. With
// `bodies` false the pooled copies lose their colliders and rigidbodies: what is left is what the
// game code itself does, apart from the physics bodies the engine makes when a collider is
// switched on.
struct MiningScene {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  engine::EngineWorld world;
  std::vector<std::string> errors;
  std::vector<std::unique_ptr<engine::Object>> stripped;

  explicit MiningScene(bool bodies, int blocks = 64) {
    library.LoadProject(errors);
    world.GetSubsystem<engine::PhysicsSystem>();
    const nlohmann::json objects = nlohmann::json::parse(R"({"objects": [
      {"name": "CurrencyManager", "components": [{"type": "CurrencyManager", "startingCurrencies": [
        {"name": "Default", "value": 0}, {"name": "Iron", "value": 0}, {"name": "Gold", "value": 0}]}]},
      {"name": "Ground", "template": "templates/Ground.json", "position": [0, -0.5, 0]}]})");
    engine::SceneManager& scenes = world.Scenes();
    scenes.SetBuildList({{"Mining", "scenes/Mining.json"}});
    scenes.SetBuilder([this, objects](const engine::BuildEntry& e, auto& roots, auto& errs) {
      return library.BuildObjects(objects, e.name, roots, errs);
    });
    if (!scenes.LoadScene("Mining")) std::abort();
    engine::Object* holder = world.CreateObject("ObjectPool");
    holder->SetActive(false);
    auto* pool = holder->AddComponent<ObjectPool>();
    const std::pair<const char*, int> kinds[] = {
        {"MiningBlockBase", blocks}, {"BaseOre", 600}, {"HitDust", 32}, {"HitSparks", 32}};
    for (auto [id, qty] : kinds) {
      const std::string path = std::string("templates/") + id + ".json";
      engine::Object* source = library.GetTemplate(path);
      if (!source) std::abort();
      if (!bodies) source = Strip(*source);
      pool->objects.push_back({id, {source, path}, qty, false});
    }
    holder->SetActive(true);
    engine::Tweens::Reserve(256);
    world.RunFrames(2);
    while (!pool->Filled()) world.Step();  // warm: every copy made
  }
  engine::Object* Strip(const engine::Object& source) {
    stripped.push_back(engine::World::CloneTree(source));
    StripTree(*stripped.back());
    return stripped.back().get();
  }
  static void StripTree(engine::Object& o) {
    std::vector<engine::Component*> physics;
    for (const auto& c : o.Components())
      if (dynamic_cast<engine::Collider*>(c.get()) || dynamic_cast<engine::Rigidbody*>(c.get()))
        physics.push_back(c.get());
    for (engine::Component* c : physics) o.RemoveComponent(c);
    for (const auto& child : o.Children()) StripTree(*child);
  }
  // Switches every live piece off and lets the pool settle; off the clock.
  void ReturnPieces() {
    std::vector<CollectableOre*> ores;
    world.FindObjectsOfType(ores);
    for (CollectableOre* o : ores) o->GetObject().SetActive(false);
    world.RunFrames(8);
  }
};

struct Counts {
  long mallocs = 0, news = 0, events = 0;
  template <class F>
  void Measure(F&& f) {
    const long all = gAllocations.load(std::memory_order_relaxed), n = gNews.load(std::memory_order_relaxed);
    f();
    const long newsNow = gNews.load(std::memory_order_relaxed) - n;
    // operator new allocates through malloc: the mallocs of C code are the rest.
    mallocs += gAllocations.load(std::memory_order_relaxed) - all - newsNow;
    news += newsNow;
    ++events;
  }
  void Report(benchmark::State& state, const char* what) const {
    const double e = static_cast<double>(events ? events : 1);
    state.counters[std::string("malloc/") + what] = static_cast<double>(mallocs) / e;
    state.counters[std::string("new/") + what] = static_cast<double>(news) / e;
  }
};

// Block05 (20 hit points) holding 40 iron and 20 gold: each hit of 1 releases 2 iron and 1 gold.
void BM_HitReleasingPieces(benchmark::State& state, bool bodies) {
  MiningScene scene(bodies);
  Counts counts;
  long pieces = 0;
  MiningBlock* block = nullptr;
  int hits = 0;
  auto next = [&] {
    if (block) block->GetObject().SetActive(false);
    scene.ReturnPieces();
    block = MiningBlock::GetMiningBlock("Block05", {0, 0, 0}, 1.0f);
    block->SetIronOres(40);
    block->SetGoldOres(20);
    hits = 0;
  };
  // Warm-up: every pooled copy, effect and list has been used once before anything is counted.
  for (int i = 0; i < 40 * 19; ++i) {
    if (!block || hits == 19) next();
    block->GetHit(1.0, {0, 1.5f, 0}, {0, 0, -1});
    ++hits;
  }
  for (auto _ : state) {
    if (hits == 19) {
      state.PauseTiming();
      next();
      state.ResumeTiming();
    }
    counts.Measure([&] { block->GetHit(1.0, {0, 1.5f, 0}, {0, 0, -1}); });
    ++hits;
    pieces += 3;
  }
  counts.Report(state, "hit");
  state.counters["pieces/hit"] = static_cast<double>(pieces) / static_cast<double>(counts.events);
  state.counters["ore copies made"] = ObjectPool::Instance()->objects[1].instantiations;
}
BENCHMARK_CAPTURE(BM_HitReleasingPieces, WithBodies, true);
BENCHMARK_CAPTURE(BM_HitReleasingPieces, GameCodeOnly, false);

// Places a Block01 (3 hit points, 2 iron) and mines it out in one hit: it goes back to the pool.
void BM_PlaceAndMineOut(benchmark::State& state, bool bodies) {
  MiningScene scene(bodies);
  Counts counts;
  long rounds = 0;
  auto mineOne = [] {
    MiningBlock* block = MiningBlock::GetMiningBlock("Block01", {0, 0, 0}, 1.0f);
    block->SetIronOres(2);
    block->GetHit(10.0, {0, 1.5f, 0}, {0, 0, -1});
  };
  for (int i = 0; i < 256; ++i) {  // warm-up, as above
    mineOne();
    if (i % 64 == 63) scene.ReturnPieces();
  }
  scene.ReturnPieces();
  for (auto _ : state) {
    counts.Measure(mineOne);
    if (++rounds % 64 == 0) {
      state.PauseTiming();
      scene.ReturnPieces();
      state.ResumeTiming();
    }
  }
  counts.Report(state, "block");
  state.counters["block copies made"] = ObjectPool::Instance()->objects[0].instantiations;
}
BENCHMARK_CAPTURE(BM_PlaceAndMineOut, WithBodies, true);
BENCHMARK_CAPTURE(BM_PlaceAndMineOut, GameCodeOnly, false);

// A piece lying pickable is touched: the pickup credits "Iron", the piece raises its event and the
// listener (as the miner does) switches it off, back to the pool.
void BM_Pickup(benchmark::State& state, bool bodies) {
  MiningScene scene(bodies);
  Counts counts;
  engine::ScopedConnection miner =
      CollectableOre::OnBlockCollected.Add([](CollectableOre& piece) { piece.GetObject().SetActive(false); });
  std::vector<CollectableOre*> lying;
  for (int round = 0; round < 12; ++round) {  // warm-up: every piece of the pool picked once
    for (int i = 0; i < 64; ++i) lying.push_back(CollectableOre::GetOre("Iron", {0, 0.2f, 0}, kIdentity, false));
    scene.world.RunFrames(60);
    for (CollectableOre* piece : lying) piece->collectable->Collect();
    lying.clear();
    scene.world.RunFrames(8);
  }
  for (auto _ : state) {
    if (lying.empty()) {
      state.PauseTiming();
      scene.world.RunFrames(8);
      for (int i = 0; i < 64; ++i) lying.push_back(CollectableOre::GetOre("Iron", {0, 0.2f, 0}, kIdentity, false));
      scene.world.RunFrames(60);  // past the ground delay
      state.ResumeTiming();
    }
    CollectableOre* piece = lying.back();
    lying.pop_back();
    counts.Measure([&] { piece->collectable->Collect(); });
  }
  counts.Report(state, "pickup");
}
BENCHMARK_CAPTURE(BM_Pickup, WithBodies, true);
BENCHMARK_CAPTURE(BM_Pickup, GameCodeOnly, false);

// A terrain's instant load: 3,000 blocks placed from a warm pool in one go, then switched off
// again off the clock.
void BM_Place3000(benchmark::State& state, bool bodies) {
  MiningScene scene(bodies, 3000);
  std::vector<MiningBlock*> blocks;
  blocks.reserve(3000);
  Counts counts;
  for (auto _ : state) {
    counts.Measure([&] {
      for (int i = 0; i < 3000; ++i) {
        MiningBlock* b = MiningBlock::GetMiningBlock(
            i % 3 ? "Block01" : "Block03",
            {1.05f * static_cast<float>(i % 60), 0.0f, 1.05f * static_cast<float>(i / 60)}, 1.0f);
        b->SetIronOres(i % 4 == 0 ? 2 : 0);
        b->SetGoldOres(0);
        blocks.push_back(b);
      }
    });
    state.PauseTiming();
    for (MiningBlock* b : blocks) b->GetObject().SetActive(false);
    blocks.clear();
    scene.world.RunFrames(8);
    state.ResumeTiming();
  }
  counts.Report(state, "load");
}
BENCHMARK_CAPTURE(BM_Place3000, WithBodies, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Place3000, GameCodeOnly, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
