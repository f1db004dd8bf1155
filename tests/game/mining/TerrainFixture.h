#pragma once
// A world with a block pool, a block table of twelve kinds and layout pictures painted in code and
// written to a temporary folder, for tests of terrains and of the zones that hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/render/ImageFile.h"
#include "engine/store/StoreService.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningTerrain.h"
#include "game/mining/TerrainLayout.h"
#include "game/utils/ObjectPool.h"

namespace terrain_test {

inline const glm::u8vec4 kRed{200, 40, 40, 255};
inline const glm::u8vec4 kGreen{40, 200, 40, 255};
inline const glm::u8vec4 kBlue{40, 40, 200, 255};

// Pixels addressed as the terrain reads them: row 0 is the bottom row of the picture.
struct Picture {
  engine::RgbaImage image;
  Picture(int width, int height) {
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  }
  void Set(int column, int row, glm::u8vec4 c) {
    const std::size_t i = (static_cast<std::size_t>(image.height - 1 - row) * image.width + column) * 4;
    for (int k = 0; k < 4; ++k) image.pixels[i + k] = c[k];
  }
  // Palette entry k (k >= 1) is k pixels below the top-right corner.
  void Palette(int k, glm::u8vec4 c) { Set(image.width - 1, image.height - 1 - k, c); }
  void Fill(glm::u8vec4 c) {
    for (int row = 0; row < image.height - 1; ++row)
      for (int column = 0; column < image.width - 1; ++column) Set(column, row, c);
  }
};

inline glm::u8vec4 Iron(glm::u8vec4 c) { return {c.r, c.g, c.b, 128}; }

struct TerrainWorld {
  engine::EngineWorld world;
  engine::KeyValueStore& store = engine::Store();
  Orvane::BlockTable table;
  std::unique_ptr<engine::Object> blockTemplate = std::make_unique<engine::Object>("MiningBlockBase");
  std::string dir;

  explicit TerrainWorld(int pooledBlocks = 16) {
    world.Scenes().CreateScene("Game");
    for (int k = 1; k <= 12; ++k) table.definitionsDictionary[Orvane::TerrainLayout::BlockTypeName(k)].blockHp = 4.0;
    blockTemplate->AddComponent<Orvane::MiningBlock>()->blockTable = {&table, "tables/TestBlocks.json"};
    engine::Object* o = world.CreateObject("Pool");
    o->SetActive(false);
    auto* pool = o->AddComponent<KobResources::KobUtils::ObjectPool>();
    pool->objects.push_back(
        {Orvane::MiningBlock::kPoolId, {blockTemplate.get(), "templates/Block.json"}, pooledBlocks});
    o->SetActive(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = ::testing::TempDir() + "terrains_" + info->test_suite_name() + "_" + info->name() + "/";
    std::filesystem::create_directories(dir);
  }

  std::string Write(const std::string& file, const Picture& picture) {
    std::string error;
    EXPECT_TRUE(engine::ImageFile::SavePng(dir + file, picture.image, error)) << error;
    return dir + file;
  }

  // A terrain named `name` showing `picture`, switched on under `parent` (a scene root if none).
  Orvane::MiningTerrain* MakeTerrain(const std::string& name, const std::string& picture,
                                     engine::Object* parent = nullptr, glm::vec3 at = glm::vec3(0.0f)) {
    engine::Object* o = world.CreateObject(name, parent);
    o->GetTransform().SetPosition(at);
    auto* terrain = o->AddComponent<Orvane::MiningTerrain>();
    terrain->diagram = picture;
    return terrain;
  }
  void Frame() { world.Step(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

}  // namespace terrain_test
