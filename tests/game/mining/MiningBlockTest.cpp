// Mining blocks from the real pooled template and block table: hit points, the shares of iron
// and gold released per hit, looks per state, events and the pool round trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiningFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/mining/MiningBlock.h"
#include "game/utils/ObjectPool.h"
#include "game/utils/TestLogCapture.h"

namespace {

using mining_test::MiningWorld;
using Orvane::MiningBlock;
using Pool = KobResources::KobUtils::ObjectPool;

// The length of ironPerHit is the number of hits, and the last of them must be the one that mines
// the block out. goldPerHit is read with the same index, so both lists need equal length.
struct HitCase {
  const char* name;
  const char* kind;
  float state;  // placed with this fraction of hit points left
  int iron, gold;
  double damage;
  std::vector<int> ironPerHit, goldPerHit;  // pieces released by each hit, until mined out
};

class MiningBlockShares : public ::testing::TestWithParam<HitCase> {};

// The expected numbers follow from keeping round(ore placed × hit points left / full hit points)
// and releasing the rest. Five iron in a block of 3: 3.33 keeps 3 and releases 2, 1.67 keeps 2 and
// releases 1, then the last 2 come out. The fraction is of the kind's full hit points, not of
// those it was placed with. At state 0.4, Block02 has 2 of 5; one hit leaves 1 of 5, and 2 × 0.2 =
// 0.4 rounds to 0, so both pieces come out at once.
TEST_P(MiningBlockShares, ReleasesTheShareOfTheHitPointsLeft) {
  const HitCase& c = GetParam();
  MiningWorld w;
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  MiningBlock* block = MiningBlock::GetMiningBlock(c.kind, {0, 0, 0}, c.state);
  ASSERT_NE(block, nullptr);
  block->SetIronOres(c.iron);
  block->SetGoldOres(c.gold);
  int mined = 0, hits = 0;
  engine::ScopedConnection m = MiningBlock::OnBlockMined.Add([&](MiningBlock&) { ++mined; });
  engine::ScopedConnection h = MiningBlock::OnBlockHit.Add([&](MiningBlock&, glm::vec3) { ++hits; });
  for (std::size_t i = 0; i < c.ironPerHit.size(); ++i) {
    // Earlier pieces stay in the scene, as no player is there to collect them, so each hit is
    // measured as a difference. No frame runs after the hit, which means the pieces must be out
    // before GetHit returns.
    const int iron = w.Pieces("Iron"), gold = w.Pieces("Gold");
    block->GetHit(c.damage, {0, 1.5f, 0}, {0, 0, -1});
    EXPECT_EQ(w.Pieces("Iron") - iron, c.ironPerHit[i]) << "iron of hit " << i + 1;
    EXPECT_EQ(w.Pieces("Gold") - gold, c.goldPerHit[i]) << "gold of hit " << i + 1;
    EXPECT_EQ(mined, i + 1 == c.ironPerHit.size() ? 1 : 0) << "hit " << i + 1;
  }
  EXPECT_EQ(hits, static_cast<int>(c.ironPerHit.size())) << "the mining hit is announced too";
  EXPECT_FALSE(block->GetObject().ActiveSelf()) << "a mined block goes back to the pool";
  EXPECT_EQ(block->CurrentIron(), 0);
  EXPECT_EQ(block->CurrentGold(), 0);
  // The pointer is still usable because the block was switched off for the pool and not destroyed.
  // A late hit on it must neither announce nor release anything.
  block->GetHit(c.damage, {0, 1.5f, 0}, {0, 0, -1});
  EXPECT_EQ(hits, static_cast<int>(c.ironPerHit.size())) << "a mined-out block ignores hits";
}

// Block01 has 3 hit points, Block02 5; rounding is halves to even.
INSTANTIATE_TEST_SUITE_P(
    Table, MiningBlockShares,
    ::testing::Values(HitCase{"FiveIronThreeHits", "Block01", 1.0f, 5, 0, 1.0, {2, 1, 2}, {0, 0, 0}},
                      HitCase{"IronAndGoldTogether", "Block01", 1.0f, 5, 2, 1.0, {2, 1, 2}, {1, 0, 1}},
                      HitCase{"OneHitTakesEverything", "Block01", 1.0f, 5, 2, 10.0, {5}, {2}},
                      HitCase{"HalvesToEvenOverFiveHits", "Block02", 1.0f, 3, 1, 1.0, {1, 0, 1, 0, 1}, {0, 0, 1, 0, 0}},
                      HitCase{"HalfStatePlacedReleasesBothAtOnce", "Block02", 0.4f, 2, 0, 1.0, {2, 0}, {0, 0}},
                      HitCase{"NoOreReleasesNothing", "Block01", 1.0f, 0, 0, 1.5, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MiningBlock, ZeroDamageShowsTheEffectAndAnnouncesButReleasesNothing) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  MiningBlock* block = MiningBlock::GetMiningBlock("Block01", {0, 0, 0}, 1.0f);
  block->SetIronOres(3);
  // Free copies are compared with this starting number, so taking an effect shows as one fewer.
  const std::size_t dust = Pool::Instance()->FreeCount("HitDust");
  int hits = 0;
  engine::ScopedConnection h = MiningBlock::OnBlockHit.Add([&](MiningBlock&, glm::vec3) { ++hits; });
  block->GetHit(0.0, {0, 1, 0}, {1, 0, 0});
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(w.Pieces("Iron"), 0);
  EXPECT_EQ(Pool::Instance()->FreeCount("HitDust"), dust - 1) << "the kind's effect is taken from the pool";
  EXPECT_DOUBLE_EQ(block->currentHP, 3.0);
  // No frame has run since the first hit, so its effect is still out and the count stays at one
  // below the start. A second effect would make it two below.
  block->SetIgnoreHitEffect();
  block->GetHit(0.0, {0, 1, 0}, {1, 0, 0});
  EXPECT_EQ(Pool::Instance()->FreeCount("HitDust"), dust - 1) << "the next hit after SetIgnoreHitEffect shows none";
  // The count must be back at its full starting value, which also shows that the suppressed hit
  // took nothing.
  w.Seconds(1.0f);
  EXPECT_EQ(Pool::Instance()->FreeCount("HitDust"), dust) << "the effect returns by itself";
}

TEST(MiningBlock, PlacingTakesTheKindAndTheState) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  EXPECT_EQ(MiningBlock::GetMiningBlock("Block01", {0, 0, 0}, 0.0f), nullptr) << "a mined-out cell places nothing";
  // The full 4 of the fixture are still free, so a state of 0 is turned down without using up a
  // copy.
  EXPECT_EQ(Pool::Instance()->FreeCount(MiningBlock::kPoolId), 4u);
  // Block03 has 8 hit points, so a state of 0.5 gives 4. The same fraction sets the body's height
  // and the position of the top, which keeps the top resting on the shortened body.
  MiningBlock* block = MiningBlock::GetMiningBlock("Block03", {2, 0, 3}, 0.5f);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->BlockName(), "Block03");
  EXPECT_EQ(block->hitEffectName, "HitSparks");
  EXPECT_DOUBLE_EQ(block->startingHP, 8.0);
  EXPECT_DOUBLE_EQ(block->currentHP, 4.0);
  EXPECT_FLOAT_EQ(block->blockObject->GetTransform().LocalScale().y, 0.5f) << "the body sinks to the state";
  EXPECT_FLOAT_EQ(block->topObject->GetTransform().LocalPosition().y, 0.5f);
  EXPECT_EQ(block->GetTransform().Position(), glm::vec3(2, 0, 3));

  test::LogCapture log;
  block->SetAsBlock("");
  block->SetAsBlock("Block99");
  EXPECT_EQ(
      log.Count("[MiningBlock] There is not a definition for block with name: <blank>", engine::LogLevel::Warning), 1);
  EXPECT_EQ(
      log.Count("[MiningBlock] There is not a definition for block with name: Block99", engine::LogLevel::Warning), 1);
  EXPECT_EQ(block->BlockName(), "Block03") << "an unknown kind keeps the old one";
  EXPECT_DOUBLE_EQ(block->startingHP, 8.0);
}

// A state of 0.1 on 3 hit points is 0.3, which would round to 0. A placed block gets at least 1
// instead. At 0 it would count as mined out, and since such a block ignores hits, its ore could
// never be released.
TEST(MiningBlock, AStandingBlockPlacedWithASliverOfHitPointsCanStillBeMined) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  // 3 hit points hit for 2.7 leaves 0.3: saved as state 0.1, which rounds to 0 hit points.
  MiningBlock* block = MiningBlock::GetMiningBlock("Block01", {0, 0, 0}, 0.1f);
  block->SetIronOres(1);
  EXPECT_DOUBLE_EQ(block->currentHP, 1.0);
  int mined = 0;
  engine::ScopedConnection m = MiningBlock::OnBlockMined.Add([&](MiningBlock&) { ++mined; });
  block->GetHit(1.0, {0, 1, 0}, {0, 0, 1});
  EXPECT_EQ(mined, 1);
  EXPECT_EQ(w.Pieces("Iron"), 1) << "the ore inside comes out";
}

TEST(MiningBlock, IronLooksStayWhileTheBlockHoldsPlacedIron) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  // Colours are compared with the block table itself, so changing them in the content does not
  // break this test.
  const Orvane::BlockDefinition& kind = *w.library.GetAsset<Orvane::BlockTable>("tables/Blocks.json")->Find("Block02");
  MiningBlock* block = MiningBlock::GetMiningBlock("Block02", {0, 0, 0}, 1.0f);
  block->MakePieces();  // the pieces as objects, showing what the light block showed
  EXPECT_FALSE(block->ironOresObject->ActiveSelf()) << "no iron, no veins";
  EXPECT_EQ(block->blockRenderer->color, kind.blockMaterial.color);
  block->SetIronOres(1);
  EXPECT_TRUE(block->ironOresObject->ActiveSelf());
  EXPECT_EQ(block->blockRenderer->color, kind.ironBlockMaterial.color);
  // Of the one iron placed, 1 × 2/5 = 0.4 rounds to 0, so the piece comes out while the block
  // still stands. That is the state needed to tell placed iron from remaining iron.
  block->GetHit(3.0, {0, 1, 0}, {0, 0, 1});  // 2 of 5 left: the one piece is out
  ASSERT_EQ(block->CurrentIron(), 0);
  EXPECT_TRUE(block->ironOresObject->ActiveSelf()) << "placed iron, not remaining iron, decides the look";
  EXPECT_EQ(block->blockRenderer->color, kind.ironBlockMaterial.color);
  EXPECT_EQ(block->topObjRenderer->color, kind.rockInsideMaterial.color) << "a damaged top shows the inside";
  EXPECT_NE(block->topObjRenderer->mesh, engine::PrimitiveMesh::None);
}

TEST(MiningBlock, AMinedBlockComesBackFromThePoolAsAnotherKind) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  MiningBlock* block = MiningBlock::GetMiningBlock("Block01", {0, 0, 0}, 1.0f);
  block->SetIronOres(2);
  block->GetHit(100.0, {0, 1, 0}, {0, 0, 1});
  w.Frames(10);  // the pool takes it back
  MiningBlock* again = nullptr;
  // The pool holds 4 copies, so at most 4 requests must reach the one just returned, whatever
  // order the pool hands them out in. The test therefore does not depend on that order.
  for (int i = 0; i < 4 && again != block; ++i) again = MiningBlock::GetMiningBlock("Block04", {1, 0, 0}, 1.0f);
  ASSERT_EQ(again, block) << "the pool hands the same copy out again";
  // The copy went back with no hit points left, so the full 12, the state of 1 and the body height
  // of 1 all have to be set anew on placing.
  EXPECT_DOUBLE_EQ(block->currentHP, 12.0);
  EXPECT_FLOAT_EQ(block->CurrentState, 1.0f);
  EXPECT_FLOAT_EQ(block->blockObject->GetTransform().LocalScale().y, 1.0f);
}

}  // namespace
