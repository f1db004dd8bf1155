// Terrain loading and restoring.
//
// BM_RestoreSavedText: a 128 x 128 terrain restored from a full saved text: the one-pass parse
// into a table by grid position, then a record per cell. BM_RestoreNaiveSearch does the same with
// the per-cell search of the whole text (find "(x;y;", read to the next ")"), the reference the
// table replaces; it lives only here.
// BM_LoadRowByRow: the first zone's largest terrain placed a picture row per frame through the
// real block template and pool; the counter is the longest frame of the load.
// BM_LoadInstant: the whole first zone (its three terrains, about 3,000 blocks) placed in one call
// with a warm pool.
// BM_LoadTerrain256: a generated 256 x 256 terrain (65,536 blocks of three kinds) placed in one call
// and given the ore a zone of its size would spread, from a pool holding the game's 3,200 warm
// copies (the rest are made on demand, as the game would). Counters: the process's resident memory
// and the heap in use grown from the filled pool to after the frame that follows the load (and the
// resident memory grown from before the content was read and the pool filled), that frame's time,
// and the world's live objects.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ImageFile.h"
#include "engine/store/StoreService.h"
#include "game/mining/BlockState.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningTerrain.h"
#include "game/mining/TerrainLayout.h"
#include "game/mining/TerrainSaveText.h"
#include "game/utils/ObjectPool.h"

namespace {
using Orvane::BlockState;
using Orvane::LayoutCell;
using Orvane::TerrainLayout;
using Orvane::TerrainSaveText;

constexpr int kSide = 128;

// A 129 x 129 picture: 128 x 128 block cells of one kind.
TerrainLayout FullLayout() {
  engine::RgbaImage image;
  image.width = image.height = kSide + 1;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
  TerrainLayout layout;
  std::string error;
  layout.Read(image, error);
  return layout;
}

std::string FullText(const TerrainLayout& layout) {
  std::string text;
  int i = 0;
  for (const LayoutCell& c : layout.Cells())
    TerrainSaveText::AppendEntry(text, c.gridPositionX, c.gridPositionY, (i++ % 10) / 10.0f, i % 3, i % 2);
  return text;
}

BlockState Record(const LayoutCell& c) {
  BlockState r;
  r.gridPositionX = c.gridPositionX;
  r.gridPositionY = c.gridPositionY;
  r.blockType = TerrainLayout::BlockTypeName(c.kind);
  return r;
}

void BM_RestoreSavedText(benchmark::State& state) {
  const TerrainLayout layout = FullLayout();
  const std::string text = FullText(layout);
  std::vector<BlockState> records;
  for (auto _ : state) {
    records.clear();
    records.reserve(layout.Cells().size());
    TerrainSaveText save;
    save.Parse(text, layout.Width() - 1, layout.Height());
    for (const LayoutCell& c : layout.Cells()) {
      BlockState r = Record(c);
      if (const Orvane::SavedCell* s = save.Find(c.gridPositionX, c.gridPositionY)) {
        r.state = s->state;
        r.ironOres = s->ironOres;
        r.goldOres = s->goldOres;
      }
      records.push_back(std::move(r));
    }
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["cells"] = static_cast<double>(records.size());
  state.counters["text_kB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_RestoreSavedText)->Unit(benchmark::kMillisecond);

void BM_RestoreNaiveSearch(benchmark::State& state) {
  const TerrainLayout layout = FullLayout();
  const std::string text = FullText(layout);
  std::vector<BlockState> records;
  for (auto _ : state) {
    records.clear();
    for (const LayoutCell& c : layout.Cells()) {
      BlockState r = Record(c);
      const std::string key = "(" + std::to_string(c.gridPositionX) + ";" + std::to_string(c.gridPositionY) + ";";
      const std::size_t at = text.find(key);
      if (at != std::string::npos) {
        const std::string entry = text.substr(at + 1, text.find(')', at) - at - 1);
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (std::size_t semi; (semi = entry.find(';', from)) != std::string::npos; from = semi + 1)
          parts.push_back(entry.substr(from, semi - from));
        parts.push_back(entry.substr(from));
        r.state = std::stof(parts[2]);
        r.ironOres = std::stoi(parts[3]);
        r.goldOres = std::stoi(parts[4]);
      }
      records.push_back(std::move(r));
    }
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_RestoreNaiveSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

// The real block template in a warm pool, with physics, as the game runs them.
struct BlockWorld {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  engine::EngineWorld world;
  std::vector<std::string> errors;

  explicit BlockWorld(int copies = 3200) {
    library.LoadProject(errors);
    world.GetSubsystem<engine::PhysicsSystem>();
    world.Scenes().CreateScene("Game");
    engine::Object* o = world.CreateObject("Pool");
    o->SetActive(false);
    auto* pool = o->AddComponent<KobResources::KobUtils::ObjectPool>();
    pool->objects.push_back({"MiningBlockBase",
                             {library.GetTemplate("templates/MiningBlockBase.json"), "templates/MiningBlockBase.json"},
                             copies});
    o->SetActive(true);
    while (!pool->Filled()) world.Step();  // warm: every copy made
  }
  Orvane::MiningTerrain* Terrain(const char* name, const char* picture) {
    engine::Object* o = world.CreateObject(name);
    auto* terrain = o->AddComponent<Orvane::MiningTerrain>();
    terrain->diagram = picture;
    return terrain;
  }
  // Gives every block back to the pool (which takes its copies back under itself a few frames
  // later, before the terrains go) and forgets the terrains' saves.
  void Clear(const std::vector<Orvane::MiningTerrain*>& terrains) {
    std::vector<std::string> names;
    for (Orvane::MiningTerrain* t : terrains) {
      names.push_back(t->GetObject().Name());
      for (BlockState& r : t->blockStates)
        if (r.blockObj) r.blockObj->GetObject().SetActive(false);
      t->blockStates.clear();
    }
    world.RunFrames(10);
    for (Orvane::MiningTerrain* t : terrains) world.Destroy(&t->GetObject());
    world.RunFrames(1);
    for (const std::string& name : names) engine::Store().DeleteKey(name);  // written as they went
  }
};

void BM_LoadRowByRow(benchmark::State& state) {
  BlockWorld w;
  double longest = 0.0;
  int blocks = 0;
  for (auto _ : state) {
    Orvane::MiningTerrain* t = w.Terrain("Zone01_Quarry", "terrains/Zone01_Quarry.png");
    const auto start = std::chrono::steady_clock::now();
    t->Load(false);  // the first row is placed as the routine starts, within this frame
    auto frameStart = start;
    while (!t->IsLoaded()) {
      w.world.Step();
      const auto now = std::chrono::steady_clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(now - frameStart).count());
      frameStart = now;
    }
    blocks = t->ActiveBlocks();
    state.PauseTiming();
    w.Clear({t});
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["blocks"] = blocks;
}
BENCHMARK(BM_LoadRowByRow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadInstant(benchmark::State& state) {
  BlockWorld w;
  int blocks = 0;
  for (auto _ : state) {
    std::vector<Orvane::MiningTerrain*> zone = {w.Terrain("Zone01_Quarry", "terrains/Zone01_Quarry.png"),
                                                w.Terrain("Zone01_Ridge", "terrains/Zone01_Ridge.png"),
                                                w.Terrain("Zone01_Pit", "terrains/Zone01_Pit.png")};
    for (Orvane::MiningTerrain* t : zone) t->Load(true);
    blocks = 0;
    for (Orvane::MiningTerrain* t : zone) blocks += t->ActiveBlocks();
    state.PauseTiming();
    w.Clear(zone);
    state.ResumeTiming();
  }
  state.counters["blocks"] = blocks;
}
BENCHMARK(BM_LoadInstant)->Unit(benchmark::kMillisecond)->Iterations(20);

// Resident memory of the process, from the kernel's count of its pages.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A 257 x 257 layout picture in a temporary file: 256 x 256 cells in bands of the first three
// kinds (no zone holds it, so its ore comes from the spread below). Removed when the benchmark ends.
struct LargePicture {
  std::string path =
      (std::filesystem::temp_directory_path() / ("orvane_terrain256_" + std::to_string(getpid()) + ".png")).string();

  LargePicture() {
    constexpr int kSide = 257;
    const glm::u8vec4 kinds[] = {{200, 180, 160, 255}, {120, 130, 140, 255}, {80, 90, 100, 255}};
    engine::RgbaImage image;
    image.width = image.height = kSide;
    image.pixels.assign(static_cast<std::size_t>(kSide) * kSide * 4, 0);
    auto put = [&image](int column, int rowFromTop, glm::u8vec4 c) {
      std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(rowFromTop) * image.width + column) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int k = 0; k < 3; ++k) put(kSide - 1, 1 + k, kinds[k]);
    for (int row = 1; row < kSide; ++row)
      for (int column = 0; column < kSide - 1; ++column) {
        put(column, row, kinds[(row / 20 + column / 40) % 3]);
      }
    std::string error;
    if (!engine::ImageFile::SavePng(path, image, error)) throw std::runtime_error(error);
  }
  ~LargePicture() { std::filesystem::remove(path); }
};

void BM_LoadTerrain256(benchmark::State& state) {
  const LargePicture picture;
  const double start = ResidentMegabytes();
  BlockWorld w;
  const double resident = ResidentMegabytes();
  const std::size_t heap = mallinfo2().uordblks;
  int blocks = 0;
  double firstFrame = 0.0;
  for (auto _ : state) {
    Orvane::MiningTerrain* t = w.Terrain("Large", picture.path.c_str());
    t->Load(true);
    // What a zone of this size spreads once its terrains have loaded (the first zone's ore, scaled).
    t->SetOresQuantity("Iron", 46000, 5, 8);
    t->SetOresQuantity("Gold", 4600, 1, 3);
    blocks = t->ActiveBlocks();
    state.PauseTiming();
    // The frame after (headless: nothing is drawn): Bullet's first step with the new bodies.
    const auto start = std::chrono::steady_clock::now();
    w.world.Step();
    firstFrame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.ResumeTiming();
  }
  state.counters["resident_MB"] = ResidentMegabytes() - resident;
  // With what the content and the warm pool took before (in a fresh process; a process that ran
  // other benchmarks first has most of that memory already).
  state.counters["with_pool_resident_MB"] = ResidentMegabytes() - start;
  state.counters["heap_MB"] = static_cast<double>(mallinfo2().uordblks - heap) / (1024.0 * 1024.0);
  state.counters["first_frame_ms"] = firstFrame;
  state.counters["live_objects"] = static_cast<double>(w.world.LiveObjectCount());
  state.counters["blocks"] = blocks;
}
BENCHMARK(BM_LoadTerrain256)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
