// The mining sensor over real trigger contacts: which block the miner faces, entry order on
// ties, and blocks leaving by exit, by being mined or by being switched off.
#include <gtest/gtest.h>

#include "MiningFixture.h"
#include "game/mining/MiningSensor.h"

namespace {

using mining_test::MiningWorld;
using Orvane::MiningBlock;
using Orvane::MiningSensor;

struct SensorWorld : MiningWorld {
  MiningSensor* sensor = nullptr;
  SensorWorld()
      : MiningWorld(nlohmann::json::parse(R"([{"name": "MiningVolume", "layer": "Player", "position": [0, 1, 0],
          "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3},
                         {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                         {"type": "MiningSensor"}]}])")) {
    sensor = world.Find("MiningVolume")->GetComponent<MiningSensor>();
  }
  MiningBlock* Block(glm::vec3 at) {
    MiningBlock* b = MiningBlock::GetMiningBlock("Block01", at, 1.0f);
    Frame();  // one physics step: the block enters
    return b;
  }
};

const glm::vec3 kOrigin(0, 1, 0);
const glm::vec3 kForward(0, 0, 1);

TEST(MiningSensor, PicksTheFacedBlockAndTheLaterOfEqualScores) {
  SensorWorld w;
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  EXPECT_EQ(w.sensor->GetClosestBlock(kOrigin, kForward), nullptr);
  MiningBlock* behind = w.Block({0, 0, -2});
  EXPECT_EQ(w.sensor->GetClosestBlock(kOrigin, kForward), behind) << "the only one wins even from behind";
  MiningBlock* side = w.Block({2, 0, 0.5f});
  EXPECT_EQ(w.sensor->GetClosestBlock(kOrigin, kForward), side);
  MiningBlock* near = w.Block({0, 0, 1.2f});
  MiningBlock* far = w.Block({0, 0, 2.5f});
  EXPECT_EQ(w.sensor->numberOfCloseBlocks(), 4);
  EXPECT_EQ(w.sensor->GetClosestBlock(kOrigin, kForward), far) << "same direction: the later entry, not the nearer";
  // From right above the near block its flat direction is zero: it scores 0, loses to the far one
  // in front and beats the one behind.
  EXPECT_EQ(w.sensor->GetClosestBlock({0, 1, 1.2f}, kForward), far);
  far->GetObject().SetActive(false);
  side->GetObject().SetActive(false);
  EXPECT_EQ(w.sensor->GetClosestBlock({0, 1, 1.2f}, kForward), near);
}

TEST(MiningSensor, BlocksLeaveByExitByMiningAndBySwitchingOff) {
  SensorWorld w;
  ASSERT_TRUE(w.loaded);
  MiningBlock* a = w.Block({0, 0, 1.5f});
  MiningBlock* b = w.Block({1, 0, 1.5f});
  MiningBlock* c = w.Block({-1, 0, 1.5f});
  ASSERT_EQ(w.sensor->numberOfCloseBlocks(), 3);
  a->GetHit(100.0, {}, {});
  EXPECT_EQ(w.sensor->numberOfCloseBlocks(), 2) << "a mined block leaves at once";
  c->GetObject().SetActive(false);
  EXPECT_EQ(w.sensor->GetClosestBlock(kOrigin, {-1, 0, 0}), b) << "a switched-off block is never returned";
  EXPECT_EQ(w.sensor->numberOfCloseBlocks(), 1);
  EXPECT_TRUE(w.sensor->depletedBlocks.empty());
  b->GetTransform().SetPosition({20, 0, 0});
  w.Frame();
  EXPECT_EQ(w.sensor->numberOfCloseBlocks(), 0) << "a block that left the volume";
}

}  // namespace
