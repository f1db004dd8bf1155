// Ore pieces from the real "BaseOre" template: the ground delay before a piece can be picked up,
// the pickup crediting its kind's currency once, backpack mode, the sideways speed cap and kinds.
#include <gtest/gtest.h>

#include <cmath>

#include "MiningFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/economy/CurrencyCollectable.h"
#include "game/economy/CurrencyManager.h"
#include "game/mining/CollectableOre.h"
#include "game/utils/TestLogCapture.h"
#include "game/utils/TransformExtensions.h"

namespace {

using mining_test::MiningWorld;
using Orvane::CollectableOre;
using Orvane::CurrencyManager;
// The tests take pieces from CollectableOre::GetOre, whose last argument picks a loose piece
// (false) or a carried one (true), then step a MiningWorld or call the piece directly. A loose
// piece turns pickable after a delay, and a pickup then raises OnBlockCollected and pays the
// currency named on its collectable. BeNotCollected makes a carried piece pickable without that
// wait. Every test builds its own world.
const glm::quat kIdentity(1, 0, 0, 0);

// The player, standing where pieces fall: a kinematic capsule tagged "Player" on its layer.
nlohmann::json PlayerAt(float x) {
  // With height 2 and its centre at y 1, the capsule spans y 0 to 2, so pieces dropped at y 0.3
  // lie inside it.
  return nlohmann::json::parse(R"([{"name": "Player", "tag": "Player", "layer": "Player", "position": [)" +
                               std::to_string(x) + R"(, 0, 0], "components": [
    {"type": "CapsuleCollider", "radius": 0.6, "height": 2, "center": [0, 1, 0]},
    {"type": "Rigidbody", "isKinematic": true}]}])");
}

// The handler captures this, so a Collected must not be copied or moved while connected. Members
// are destroyed in reverse order, so link goes before the count it writes to.
struct Collected {
  int count = 0;
  engine::ScopedConnection link = CollectableOre::OnBlockCollected.Add([this](CollectableOre&) { ++count; });
};

TEST(CollectableOre, APieceIsPickedOnlyAfterItsDelayAndCreditsItsKindOnce) {
  MiningWorld w(PlayerAt(0.0f));
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  Collected heard;
  // Balances are read before any piece exists, so later checks compare differences and do not
  // depend on starting amounts.
  const double iron = CurrencyManager::GetCurrencyValue("Iron");
  const double gold = CurrencyManager::GetCurrencyValue("Gold");
  CollectableOre* ore = CollectableOre::GetOre("Iron", {0, 0.3f, 0}, kIdentity, false);
  CollectableOre* nugget = CollectableOre::GetOre("Gold", {0.2f, 0.3f, 0}, kIdentity, false);
  ASSERT_NE(ore, nullptr);
  EXPECT_EQ(ore->OreName(), "Iron");
  EXPECT_EQ(ore->collectable->currencyName, "Iron");
  EXPECT_EQ(nugget->collectable->currencyName, "Gold");
  // 0.6 s here and 0.2 s more below bracket the 0.7 s delay from both sides.
  w.Seconds(0.6f);
  EXPECT_FALSE(ore->CanBeCollected()) << "the player stood on it from the start";
  EXPECT_EQ(heard.count, 0);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), iron);
  // The player never moves, so the pickup must come from an overlap that already existed when the
  // pieces became pickable.
  w.Seconds(0.2f);
  EXPECT_EQ(heard.count, 2) << "pickable after 0.7 s, and the player is on both";
  EXPECT_TRUE(ore->collected);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), iron + 1);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Gold"), gold + 1);
  w.Seconds(1.0f);
  EXPECT_EQ(heard.count, 2);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), iron + 1) << "a piece pays once";
}

TEST(CollectableOre, TwoPickupsOfOnePieceCountOnce) {
  // No PlayerAt here, so the direct BeCollected calls are the pickups being counted.
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  Collected heard;
  CollectableOre* ore = CollectableOre::GetOre("Iron", {0, 0.3f, 0}, kIdentity, false);
  // A call made too early must not use the piece up: it still becomes collectable below.
  ore->BeCollected();
  EXPECT_EQ(heard.count, 0) << "not yet on the ground";
  w.Seconds(0.8f);
  ASSERT_TRUE(ore->CanBeCollected());
  ore->BeCollected();
  ore->BeCollected();
  EXPECT_EQ(heard.count, 1);
  EXPECT_FALSE(ore->onGround);
}

TEST(CollectableOre, SwitchedOffBeforeItsDelayIsNeverPickableOnThatUse) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  CollectableOre* ore = CollectableOre::GetOre("Iron", {0, 5, 0}, kIdentity, false);
  // Free fall at 9.81 for 0.4 s gives about -3.9, so the -2 bound leaves slack while proving the
  // piece is in the air.
  w.Seconds(0.4f);
  ASSERT_LT(ore->GetComponent<engine::Rigidbody>()->Velocity().y, -2.0f) << "still falling";
  ore->GetObject().SetActive(false);
  // 0.4 + 0.6 = 1.0 s since the piece was taken, so a delay that survived the switch-off would
  // have ended by now.
  w.Seconds(0.6f);
  EXPECT_FALSE(ore->onGround);
  EXPECT_FALSE(ore->collectable->GetObject().ActiveSelf());
  ore->GetObject().SetActive(true);
  EXPECT_EQ(ore->GetComponent<engine::Rigidbody>()->Velocity(), glm::vec3(0.0f)) << "a reused piece starts still";
  // The piece is switched on again without GetOre, so the test calls SetAsGround itself.
  ore->SetAsGround();
  // Had the earlier 0.4 s counted, 0.9 s would already be past the delay. Counted afresh, 0.5 s is
  // short of 0.7 and 0.8 s is beyond it.
  w.Seconds(0.5f);
  EXPECT_FALSE(ore->CanBeCollected()) << "the next use starts a fresh delay";
  w.Seconds(0.3f);
  EXPECT_TRUE(ore->CanBeCollected());
  EXPECT_TRUE(ore->collectable->GetObject().ActiveSelf());
}

TEST(CollectableOre, BackpackPiecesAreCarriedAndNeverPickable) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  CollectableOre* ore = CollectableOre::GetOre("Gold", {0, 3, 0}, kIdentity, true);
  w.Seconds(1.0f);
  EXPECT_FALSE(ore->CanBeCollected());
  EXPECT_FALSE(ore->collectable->GetObject().ActiveSelf());
  EXPECT_TRUE(ore->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_NEAR(ore->GetTransform().Position().y, 3.0f, 1e-4f) << "no gravity on a carried piece";
  // No frame runs between this call and the checks, so the change has to take effect at once.
  ore->BeNotCollected();
  EXPECT_TRUE(ore->CanBeCollected()) << "frozen where it is and pickable";
  EXPECT_TRUE(ore->collectable->GetObject().ActiveSelf());
}

TEST(CollectableOre, PutBackItStaysWhereItIsAndItsOwnRoutinesStop) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  CollectableOre* ore = CollectableOre::GetOre("Iron", {0, 3, 0}, kIdentity, true);
  ASSERT_NE(ore, nullptr);
  // The routine is owned by the piece itself and needs 2 s to reach z 10, so ten frames leave it
  // partway.
  engine::StartRoutine(*ore, TransformExtensions::SmoothMovement(&ore->GetObject(), {0, 3, 10}, 2.0f));
  w.Frames(10);
  ore->BeNotCollected();
  const glm::vec3 at = ore->GetTransform().Position();
  ASSERT_GT(at.z, 0.0f) << "the routine was moving it";
  w.Frames(20);
  // Exact equality on purpose: one more step of the routine, or any fall, would shift the
  // position.
  EXPECT_EQ(ore->GetTransform().Position(), at) << "frozen where it was put back";
  EXPECT_TRUE(ore->CanBeCollected());
}

// A piece used for the first time is started before the frame's physics step, so that step caps it.
TEST(CollectableOre, AFreshPieceIsCappedFromItsFirstPhysicsStep) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  CollectableOre* ore = CollectableOre::GetOre("Iron", {0, 5, 0}, kIdentity, false);
  ASSERT_NE(ore, nullptr);
  auto* body = ore->GetComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  // 3 is above the cap of about 2.449. Only one frame follows, so a cap that began a frame late
  // would still show 3.
  body->SetVelocity({3, 0, 0});
  w.Frame();
  EXPECT_LE(body->Velocity().x, std::sqrt(6.0f) + 1e-4f);
}

// Velocity given to the body, and what one FixedUpdate must leave of it.
struct CapCase {
  glm::vec3 velocity;
  glm::vec3 expected;
};

TEST(CollectableOre, SidewaysSpeedIsCappedVerticalIsNot) {
  const float cap = std::sqrt(6.0f);
  // The cap applies to the length of the x and z parts together and keeps their direction: (3, 0,
  // 4) has length 5, so it scales by cap / 5 to about (1.47, 0, 1.96). Clamping each axis alone
  // would give equal parts. A speed of 2 is under the cap and stays.
  const CapCase cases[] = {{{3, 0, 0}, {cap, 0, 0}},
                           {{2, 0, 0}, {2, 0, 0}},
                           {{0, 0, -4}, {0, 0, -cap}},
                           {{3, 0, 4}, {cap * 0.6f, 0, cap * 0.8f}},
                           {{0, -9, 0}, {0, -9, 0}}};
  for (const CapCase& c : cases) {
    MiningWorld w;
    ASSERT_TRUE(w.loaded);
    CollectableOre* ore = CollectableOre::GetOre("Iron", {0, 5, 0}, kIdentity, false);
    auto* body = ore->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(c.velocity);
    // Called directly, with no frame stepped, so the velocity read back is the work of this call
    // alone.
    ore->FixedUpdate();
    const glm::vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.velocity.x << "," << c.velocity.z;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
  }
}

TEST(CollectableOre, AnUnknownKindKeepsTheLookButCreditsTheNamedCurrency) {
  MiningWorld w;
  ASSERT_TRUE(w.loaded);
  CollectableOre* ore = CollectableOre::GetOre("Gold", {0, 1, 0}, kIdentity, false);
  // A copy, taken before the calls below, so it can show whether the renderer's colour changed.
  const engine::Color gold = ore->backpackRenderer->color;
  test::LogCapture log;
  // SetAsOre needs a known definition and otherwise leaves name and colour alone, while
  // SetCurrency takes the name as given. The piece therefore still looks like Gold but names Coal
  // as its currency, and the two calls together log the warning once.
  ore->SetAsOre("Coal");
  ore->SetCurrency("Coal");
  EXPECT_EQ(log.Count("[CollectableOre] There is not a definition for ore with name: Coal", engine::LogLevel::Warning),
            1);
  EXPECT_EQ(ore->OreName(), "Gold");
  EXPECT_EQ(ore->backpackRenderer->color, gold);
  EXPECT_EQ(ore->collectable->currencyName, "Coal");
}

}  // namespace
