// The bot's way out of a terrain it has dug into: through open ground where there is some, through
// the rock towards the goal where there is none, round what it cannot dent, and nothing planned
// from outside the terrain.
#include "game/autoplay/AutoplayPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/Object.h"
#include "game/mining/TerrainFixture.h"

namespace {

using Orvane::AutoplayPath;
using Orvane::BlockState;
using Orvane::MiningTerrain;

constexpr int kSide = 9;  // cells of the square field; the player stands in a hole at its centre

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

struct AutoplayPathTest : ::testing::Test, terrain_test::TerrainWorld {
  AutoplayPathTest() : TerrainWorld(kSide * kSide) {}

  // A field of blocks with a hole at its centre and, with `corridor`, an open way from the hole
  // to the field's lower edge.
  MiningTerrain* Field(bool corridor) {
    terrain_test::Picture p(kSide + 1, kSide + 1);
    p.Palette(1, terrain_test::kRed);
    p.Fill(terrain_test::kRed);
    const int centre = kSide / 2;
    p.Set(centre, centre, {0, 0, 0, 0});
    if (corridor)
      for (int row = 0; row < centre; ++row) p.Set(centre, row, {0, 0, 0, 0});
    MiningTerrain* t = MakeTerrain("Field", Write(corridor ? "corridor.png" : "closed.png", p));
    t->Load(true);
    Frame();
    return t;
  }
  // The centre of the cell at `at` (world x, z), if a block stands there.
  static std::optional<glm::vec2> BlockAt(const MiningTerrain& t, glm::vec2 at) {
    for (const BlockState& r : t.blockStates)
      if (r.blockObj && glm::distance(Flat(r.worldPosition), at) < 0.1f) return Flat(r.worldPosition);
    return std::nullopt;
  }
  // The hole: the cell between the blocks to its left and right.
  static glm::vec2 Hole(const MiningTerrain& t) {
    glm::vec2 sum(0.0f);
    for (const BlockState& r : t.blockStates) sum += Flat(r.worldPosition);
    const glm::vec2 middle = sum / static_cast<float>(t.blockStates.size());
    return glm::round(middle * 2.0f) * 0.5f;  // cells sit on whole or half units
  }
  static AutoplayPath::Wall NoWalls() {
    return [](const engine::Object&) { return false; };
  }
};

TEST_F(AutoplayPathTest, LeavesByTheOpenWayRatherThanThroughTheRockTowardsTheGoal) {
  MiningTerrain* t = Field(true);
  const glm::vec2 hole = Hole(*t);
  // The corridor's first cell is the one across the hole from the block that stands beside it.
  const glm::vec2 up = BlockAt(*t, hole + glm::vec2(0, 1)) ? glm::vec2(0, 1) : glm::vec2(0, -1);
  ASSERT_FALSE(BlockAt(*t, hole - up));
  AutoplayPath path;
  glm::vec2 next(0.0f);
  ASSERT_TRUE(path.Plan(*t, hole, hole + glm::vec2(20, 0), NoWalls(), next));
  EXPECT_LT(glm::distance(next, hole - up), 0.01f) << next.x << ", " << next.y;
}

TEST_F(AutoplayPathTest, WithNoOpenWayGoesThroughTheRockTowardsTheGoalUnlessItCannotDentIt) {
  MiningTerrain* t = Field(false);
  const glm::vec2 hole = Hole(*t);
  ASSERT_TRUE(BlockAt(*t, hole + glm::vec2(1, 0)));
  AutoplayPath path;
  glm::vec2 next(0.0f);
  ASSERT_TRUE(path.Plan(*t, hole, hole + glm::vec2(20, 0), NoWalls(), next));
  EXPECT_LT(glm::distance(next, hole + glm::vec2(1, 0)), 0.01f) << next.x << ", " << next.y;
  // Every block on the goal's side is a wall: the way goes up or down first.
  auto east = [&](const engine::Object& block) { return block.GetTransform().Position().x > hole.x + 0.5f; };
  ASSERT_TRUE(path.Plan(*t, hole, hole + glm::vec2(20, 0), east, next));
  EXPECT_NEAR(next.x, hole.x, 0.01f);
  EXPECT_NEAR(std::abs(next.y - hole.y), 1.0f, 0.01f);
}

TEST_F(AutoplayPathTest, PlansNothingFromOutsideTheTerrainOrAtItsEdge) {
  MiningTerrain* t = Field(false);
  const glm::vec2 hole = Hole(*t);
  AutoplayPath path;
  glm::vec2 next(0.0f);
  // Well outside: nothing to plan; on the ring of open ground round the field, facing the goal:
  // the walk goes straight on.
  EXPECT_FALSE(path.Next(hole + glm::vec2(-30, 0), hole + glm::vec2(20, 0), 0.0, NoWalls(), next));
  EXPECT_FALSE(path.Plan(*t, hole + glm::vec2(kSide / 2 + 1, 0), hole + glm::vec2(20, 0), NoWalls(), next));
}

}  // namespace
