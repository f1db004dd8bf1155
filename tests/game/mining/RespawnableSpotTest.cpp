// Respawnable spots keep exactly one copy alive: the first creation (at once or delayed), the
// respawn after the copy is gone, a spot that already holds something, and the real formation.
#include <gtest/gtest.h>

#include "MiningFixture.h"
#include "game/mining/MiningStructure.h"
#include "game/mining/RespawnableSpot.h"

namespace {

using mining_test::MiningWorld;
using Orvane::MiningStructure;
using Orvane::RespawnableSpot;

// Builds a scene of one object, a spot at (3, 0, 0) with both delays in seconds. With holdsOne the
// spot starts with a plain child named "Placed", which did not come from the template.
nlohmann::json Spot(float firstDelay, float respawn, bool holdsOne = false) {
  nlohmann::json spot = {{"name", "Spot"},
                         {"position", {3, 0, 0}},
                         {"components",
                          {{{"type", "RespawnableSpot"},
                            {"spawnTemplate", "templates/IronFormation.json"},
                            {"delayForFirstSpawn", firstDelay},
                            {"timeToRespawn", respawn}}}}};
  if (holdsOne) spot["children"] = {{{"name", "Placed"}}};
  return nlohmann::json::array({spot});
}

struct SpotWorld : MiningWorld {
  explicit SpotWorld(nlohmann::json spot) : MiningWorld(std::move(spot)) {}
  engine::Object& SpotObject() { return *world.Find("Spot"); }
  // Counts every child of the spot, whether the spot created it or the scene placed it there.
  std::size_t Copies() { return SpotObject().ChildCount(); }
};

// The respawn time is a quarter of the first delay, so at 1 s two respawn periods have passed with
// the spot empty. The copy must appear only after 2 s, here checked at 2.2 s, and six more respawn
// periods must not add another.
TEST(RespawnableSpot, APendingFirstCreationHoldsBackTheRespawnCheck) {
  SpotWorld w(Spot(2.0f, 0.5f));
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  EXPECT_EQ(w.Copies(), 0u);
  w.Seconds(1.0f);
  EXPECT_EQ(w.Copies(), 0u) << "the empty spot must not also schedule a respawn";
  w.Seconds(1.2f);
  EXPECT_EQ(w.Copies(), 1u);
  w.Seconds(3.0f);
  EXPECT_EQ(w.Copies(), 1u) << "never two copies";
}

// A first delay of 0 would create a copy at once, but the placed child blocks it. The 1 s respawn
// wait counts from the child's removal: still empty after 0.5 s, filled by 1.2 s.
TEST(RespawnableSpot, ASpotThatHoldsAnObjectWaitsUntilItIsGone) {
  SpotWorld w(Spot(0.0f, 1.0f, true));
  ASSERT_TRUE(w.loaded);
  w.Seconds(2.0f);
  ASSERT_EQ(w.Copies(), 1u);
  EXPECT_EQ(w.SpotObject().GetChild(0)->Name(), "Placed");
  engine::Destroy(w.SpotObject().GetChild(0));
  w.Seconds(0.5f);
  EXPECT_EQ(w.Copies(), 0u);
  w.Seconds(0.7f);
  ASSERT_EQ(w.Copies(), 1u);
  EXPECT_NE(w.SpotObject().GetChild(0)->GetComponent<MiningStructure>(), nullptr);
}

TEST(RespawnableSpot, TheFormationBreaksPieceByPieceAndComesBack) {
  SpotWorld w(Spot(0.0f, 1.5f));
  ASSERT_TRUE(w.loaded);
  ASSERT_EQ(w.Copies(), 1u) << "created at once";
  auto* formation = w.SpotObject().GetChild(0)->GetComponent<MiningStructure>();
  ASSERT_NE(formation, nullptr);
  // The Ref can be tested after its target is destroyed, when the raw formation pointer would
  // dangle.
  const engine::Ref<MiningStructure> broken(formation);
  EXPECT_EQ(formation->blockRoot.Get(), &w.SpotObject()) << "a hit shakes the spot";
  EXPECT_EQ(formation->GetTransform().Position(), glm::vec3(3, 0, 0));
  ASSERT_EQ(formation->parts.size(), 10u);
  EXPECT_EQ(formation->parts.front()->GetObject().Name(), "CrystalTop");
  // Parts that fall at each 1.0 hit: the ten go to 6, then 2, then 0, so the third hit uses up the
  // 3.0 hit points.
  const int perHit[] = {4, 4, 2};
  std::size_t standing = 10;
  for (int fell : perHit) {
    formation->GetHit(1.0, {3, 1, 0}, {0, 0, -1});
    standing -= fell;
    EXPECT_EQ(formation->parts.size(), standing);
  }
  EXPECT_EQ(w.Pieces("Iron"), 6) << "the formation's award";
  w.Seconds(2.2f);  // removed after timeAfterBreak
  EXPECT_EQ(w.Copies(), 0u);
  // The 1.5 s wait starts when the broken copy leaves the spot, not at the last hit.
  w.Seconds(1.6f);
  ASSERT_EQ(w.Copies(), 1u) << "a new formation timeToRespawn later";
  const engine::Ref<MiningStructure> fresh(w.SpotObject().GetChild(0)->GetComponent<MiningStructure>());
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(broken) << "the broken formation is destroyed, not brought back";
  EXPECT_NE(fresh.Handle(), broken.Handle()) << "a new copy";
  EXPECT_EQ(fresh->parts.size(), 10u);
  EXPECT_DOUBLE_EQ(fresh->currentHP, 3.0);
}

}  // namespace
