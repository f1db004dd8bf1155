// A light block (one object, its pieces not made) is drawn exactly as its pieces would draw it:
// the same looks at the same world matrices, after the same calls, with the same random numbers
// drawn; it leaves the drawer the moment it is switched off or makes its pieces.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "MiningFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/mining/LightBlockDrawer.h"
#include "game/mining/MiningBlock.h"
#include "game/utils/ObjectPool.h"

namespace {

using mining_test::MiningWorld;
using Orvane::LightBlockDrawer;
using Orvane::MiningBlock;
using Pool = KobResources::KobUtils::ObjectPool;

// One drawn piece: its look (mesh, bevel, colour, texture, lit, glint) and where it stands.
using Drawn = std::tuple<int, float, float, float, float, float, std::string, bool, float, std::vector<float>>;

Drawn DrawnAs(const engine::MeshRenderer& look, const glm::mat4& world) {
  std::vector<float> m(&world[0][0], &world[0][0] + 16);
  return {static_cast<int>(look.mesh),
          look.bevel,
          look.color.r,
          look.color.g,
          look.color.b,
          look.color.a,
          look.texture,
          look.lit,
          look.glint,
          m};
}

// Everything the drawer of light blocks draws.
std::vector<Drawn> FromDrawer() {
  std::vector<Drawn> out;
  if (LightBlockDrawer* drawer = LightBlockDrawer::Find())
    drawer->ForEachPiece(
        [&out](const engine::MeshRenderer& look, const glm::mat4& m) { out.push_back(DrawnAs(look, m)); });
  std::sort(out.begin(), out.end());
  return out;
}

// Everything the renderers under the block draw (the pieces it made).
std::vector<Drawn> FromPieces(const engine::Object& root) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  std::vector<Drawn> out;
  for (const engine::MeshRenderer* r : renderers) out.push_back(DrawnAs(*r, r->GetTransform().WorldMatrix()));
  std::sort(out.begin(), out.end());
  return out;
}

// A block taken from the pool and put through calls, as the terrain and the game make them.
struct Story {
  const char* name;
  std::function<void(MiningBlock&)> calls;
};

const Story kStories[] = {
    {"PlacedWhole", [](MiningBlock&) {}},
    {"GivenIron", [](MiningBlock& b) { b.SetIronOres(6); }},
    {"GivenGoldOnly", [](MiningBlock& b) { b.SetGoldOres(2); }},
    {"IronThenAnotherKindThenNoIron",
     [](MiningBlock& b) {
       b.SetIronOres(3);
       b.SetAsBlock("Block04");
       b.SetIronOres(0);
     }},
    {"ATallerTopPlacedAgain",
     [](MiningBlock& b) {
       b.topObjectHeight = 1.4f;
       b.SetState(1.0f);
     }},
    {"ATopHeightChangedAfterThePlacingMovesNothing", [](MiningBlock& b) { b.topObjectHeight = 2.0f; }},
    {"AnUnknownKindKeepsTheLook",
     [](MiningBlock& b) {
       b.SetIronOres(2);
       b.SetAsBlock("Block99");
     }},
};

void PrintTo(const Story& story, std::ostream* out) { *out << story.name; }

class LightBlockLooks : public testing::TestWithParam<Story> {};

// Placed with GetMiningBlock (kind and state), then the story.
MiningBlock* Place(const Story& story, glm::vec3 at) {
  MiningBlock* block = MiningBlock::GetMiningBlock("Block02", at, 1.0f);
  if (block) story.calls(*block);
  return block;
}

TEST_P(LightBlockLooks, TheDrawerDrawsWhatItsPiecesDrawWhenMade) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  MiningBlock* block = Place(GetParam(), {2.5f, 0.25f, -3.0f});
  ASSERT_NE(block, nullptr);
  ASSERT_TRUE(block->Light());
  const std::vector<Drawn> drawn = FromDrawer();
  EXPECT_EQ(block->GetObject().ChildCount(), 0u) << "a light block is one object";
  block->MakePieces();
  EXPECT_TRUE(FromDrawer().empty()) << "it leaves the drawer as it makes its pieces";
  EXPECT_EQ(drawn, FromPieces(block->GetObject()));
}

// The same story with the pieces made before the first call: the block then works on objects from
// the start, and every random number and look must come out the same.
TEST_P(LightBlockLooks, DrawsTheRandomNumbersABlockWithItsPiecesDraws) {
  std::vector<Drawn> light, made;
  int nextLight = 0, nextMade = 0;
  {
    MiningWorld w;
    ASSERT_TRUE(w.loaded);
    MiningBlock* block = Place(GetParam(), {1.0f, 0.0f, 1.0f});
    nextLight = engine::Random::Range(0, 1 << 30);
    block->MakePieces();
    light = FromPieces(block->GetObject());
  }
  {
    MiningWorld w;
    ASSERT_TRUE(w.loaded);
    engine::Object* copy = Pool::GetObject(MiningBlock::kPoolId, {1.0f, 0.0f, 1.0f}, glm::quat(1, 0, 0, 0), false);
    ASSERT_NE(copy, nullptr);
    MiningBlock* block = copy->GetComponent<MiningBlock>();
    block->MakePieces();
    copy->SetActive(true);
    block->SetAsBlock("Block02");
    block->SetState(1.0f);
    GetParam().calls(*block);
    nextMade = engine::Random::Range(0, 1 << 30);
    made = FromPieces(block->GetObject());
  }
  EXPECT_EQ(nextLight, nextMade) << "the same numbers were drawn";
  EXPECT_EQ(light, made);
}

INSTANTIATE_TEST_SUITE_P(Stories, LightBlockLooks, testing::ValuesIn(kStories),
                         [](const testing::TestParamInfo<Story>& info) { return std::string(info.param.name); });

// Views that sweep past a block, from edge to edge: a narrow camera over it, looking down the
// line of the field, stepped so the block's pieces leave the view one by one at every side.
std::vector<engine::Frustum> ViewsPast(glm::vec3 block) {
  std::vector<engine::Frustum> views;
  const glm::mat4 projection = glm::perspective(glm::radians(20.0f), 0.56f, 0.3f, 200.0f);
  for (float dx = -3.0f; dx <= 3.0f; dx += 0.05f)
    for (float dy : {-2.2f, -1.2f, 0.0f, 1.5f}) {
      const glm::vec3 eye = block + glm::vec3(dx, 6.0f + dy, -9.0f);
      views.emplace_back(projection * glm::lookAt(eye, eye + glm::vec3(0.0f, -0.55f, 1.0f), {0, 1, 0}));
    }
  return views;
}

// The renderers under the block (its pieces, made) that a frame with the view would draw.
std::vector<Drawn> RenderersInView(const engine::Object& root, const engine::Frustum& view) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  std::vector<Drawn> out;
  for (const engine::MeshRenderer* r : renderers)
    if (view.IntersectsBox(engine::PrimitiveMeshes::Bounds(r->mesh), r->GetTransform().WorldMatrix()))
      out.push_back(DrawnAs(*r, r->GetTransform().WorldMatrix()));
  std::sort(out.begin(), out.end());
  return out;
}

// A light block's pieces are culled as their renderers would be, piece by piece: a piece just out
// of view is not drawn (it would cast a shadow into the view that the made pieces do not).
TEST(LightBlockDrawer, DrawsThePiecesInViewThatItsMadePiecesWouldDraw) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  const glm::vec3 at{3.0f, 0.0f, 5.0f};
  MiningBlock* block = MiningBlock::GetMiningBlock("Block02", at, 1.0f);
  ASSERT_NE(block, nullptr);
  block->SetIronOres(2);  // the veins too
  LightBlockDrawer* drawer = LightBlockDrawer::Find();
  ASSERT_NE(drawer, nullptr);
  const std::vector<engine::Frustum> views = ViewsPast(at);
  std::vector<std::vector<Drawn>> light;
  for (const engine::Frustum& view : views) {
    std::vector<Drawn>& drawn = light.emplace_back();
    drawer->ForEachPieceInView(
        view, [&](const engine::MeshRenderer& look, const glm::mat4& m) { drawn.push_back(DrawnAs(look, m)); });
    std::sort(drawn.begin(), drawn.end());
  }
  block->MakePieces();
  std::size_t partly = 0;
  for (std::size_t i = 0; i < views.size(); ++i) {
    const std::vector<Drawn> made = RenderersInView(block->GetObject(), views[i]);
    partly += !made.empty() && made.size() < 6;
    EXPECT_EQ(light[i], made) << "view " << i;
  }
  EXPECT_GT(partly, 0u) << "the views cut through the block";
}

TEST(LightBlockDrawer, ABlockStraightFromThePoolShowsItsTemplatesPieces) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  engine::Object* copy = Pool::GetObject(MiningBlock::kPoolId, {0.0f, 0.0f, 4.0f});
  ASSERT_NE(copy, nullptr);
  const std::vector<Drawn> drawn = FromDrawer();
  EXPECT_EQ(drawn.size(), 6u) << "body, top and the four veins the template shows";
  copy->GetComponent<MiningBlock>()->MakePieces();
  EXPECT_EQ(drawn, FromPieces(*copy));
}

TEST(LightBlockDrawer, BlocksLeaveAtOnceAndFollowThePoolsCopies) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  std::vector<MiningBlock*> blocks;
  for (int i = 0; i < 3; ++i) blocks.push_back(MiningBlock::GetMiningBlock("Block01", {2.0f * i, 0.0f, 0.0f}, 1.0f));
  blocks[2]->SetIronOres(2);
  EXPECT_EQ(FromDrawer().size(), 2u + 2u + 6u);
  blocks[0]->GetObject().SetActive(false);
  EXPECT_EQ(FromDrawer().size(), 2u + 6u) << "switched off: gone before any frame";
  blocks[2]->GetHit(1.0, {4.0f, 1.0f, 0.0f}, {0, 0, 1});
  EXPECT_EQ(FromDrawer().size(), 2u) << "hit: its pieces are objects now";
  EXPECT_FALSE(blocks[2]->Light());
  w.Frames(10);  // the pool takes the first one back
  EXPECT_EQ(FromDrawer().size(), 2u);
  MiningBlock* again = MiningBlock::GetMiningBlock("Block03", {0.0f, 0.0f, 6.0f}, 1.0f);
  ASSERT_TRUE(again->Light()) << "a copy that never made its pieces";
  EXPECT_EQ(FromDrawer().size(), 4u);
}

}  // namespace
