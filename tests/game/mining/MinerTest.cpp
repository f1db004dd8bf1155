// The miner in a small scene of the real content (player template, pooled blocks and ore
// pieces): the swing chain from the mining volume through the hammer animation to the block,
// turning, damage rounding, the backpack and its save, taking ore out, collecting, the developer
// time-scale keys and the jumps on and off a riding spot.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "MiningFixture.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/KeyCode.h"
#include "engine/store/StoreService.h"
#include "game/economy/CapacityUpgradeTable.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/MoveSpeedUpgradeTable.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"
#include "game/mining/Miner.h"
#include "game/mining/MinerVisuals.h"
#include "game/mining/PlayerCharacterController.h"

namespace {

using mining_test::MiningWorld;
using Orvane::CollectableOre;
using Orvane::Miner;
using Orvane::MiningBlock;

// Gives MiningObjects its extra objects, which it appends one by one, so the result has to be an
// array even for this single player. A bare object would be iterated by its values instead. The
// player starts at y = 0.05, a little above zero, and drops from there.
nlohmann::json PlayerAt(float x, float z) {
  return nlohmann::json::array(
      {{{"name", "Player"}, {"template", "templates/Player.json"}, {"position", {x, 0.05, z}}}});
}

// When loading fails the constructor returns early and miner stays null, so a test has to stop on
// ASSERT_TRUE(w.loaded) before it touches miner.
struct MinerWorld : MiningWorld {
  Miner* miner = nullptr;
  MinerWorld() : MiningWorld(PlayerAt(0, 0)) {
    if (!loaded) return;
    miner = world.Find("Player")->GetComponent<Miner>();
    Frames(2);  // settle on the ground; the miner has started
  }
  MiningBlock* BlockAt(const char* kind, glm::vec3 p) { return MiningBlock::GetMiningBlock(kind, p, 1.0f); }
  // Down and up are queued as two separate changes, so one call is a complete key press. The
  // lambdas take the key by value because they run later than this call, and the press has no
  // effect until the caller runs a frame.
  void Press(engine::KeyCode key) {
    input.Queue([key](engine::InputState& s) { s.KeyDown(key); });
    input.Queue([key](engine::InputState& s) { s.KeyUp(key); });
  }
};

TEST(Miner, AFacedBlockInReachIsSwungAtUntilTheHammerHasMinedItOut) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  MiningBlock* block = w.BlockAt("Block01", {0, 0.5f, 1.1f});  // 3 hit points, straight ahead
  block->SetIronOres(3);
  int swings = 0;
  // The connection is declared after the counter and the world it depends on, so it is destroyed
  // before them. Keep that order in other tests too, since the event is static and the lambda
  // holds references to locals.
  engine::ScopedConnection c = Miner::OnStartMining.Add([&] { ++swings; });
  w.Seconds(4.0f);
  EXPECT_FALSE(block->GetObject().ActiveSelf()) << "mined out by the animation's impact frames";
  // A lower bound, because this event counts swings begun and not hits landed.
  EXPECT_GE(swings, 3);
  EXPECT_EQ(w.miner->BackpackCount("Iron"), 3) << "released at the miner's feet and picked up";
}

TEST(Miner, ABlockOffToTheLeftIsTurnedToBeforeTheFirstSwing) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  // Sixty degrees to the left of +z gives about (-0.87, 0, 0.5), so the cosine to the miner's
  // forward starts near 0.5 while the distance stays at 1.1, the same reach as in the test above.
  const glm::vec3 dir = glm::normalize(glm::vec3(-std::sin(glm::radians(60.0f)), 0, std::cos(glm::radians(60.0f))));
  MiningBlock* block = w.BlockAt("Block04", glm::vec3(0, 0.5f, 0) + dir * 1.1f);
  // -2 lies outside the range of a cosine, so it marks "no swing yet". It also makes the check
  // below fail if the miner never swings, and it keeps later swings from overwriting the first
  // value.
  float cosineAtFirstSwing = -2.0f;
  engine::ScopedConnection c = Miner::OnStartMining.Add([&] {
    if (cosineAtFirstSwing == -2.0f) cosineAtFirstSwing = w.miner->GetBlockDotDirection(*block);
  });
  // Checked before any frame runs with the block in place, while the miner still has its starting
  // direction.
  EXPECT_LT(w.miner->GetBlockDotSide(*block), 0.0f) << "on the left";
  w.Seconds(1.5f);
  EXPECT_GE(cosineAtFirstSwing, w.miner->miningForward) << "no swing before the block is faced";
  EXPECT_GE(w.miner->GetBlockDotDirection(*block), w.miner->miningForward) << "turning stops once faced";
}

struct DamageCase {
  double damage;
  double hpLost;
};
class MinerDamage : public ::testing::TestWithParam<DamageCase> {};

// Fills hitInfo by hand and calls Mine directly, so neither the mining volume nor the animation
// takes part. No frame runs in between that could change the list. The pair 2.5 to 2 and 3.5 to 4
// tells halves to even from halves up, which would give 3 and 4. With 12 hit points the block
// survives every case, so the loss is not cut short.
TEST_P(MinerDamage, HitsForTheDamageRoundedHalvesToEven) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  MiningBlock* block = w.BlockAt("Block04", {3, 0.5f, 3});  // 12 hit points
  w.miner->damage = GetParam().damage;
  w.miner->hitInfo = {block};
  w.miner->Mine();
  EXPECT_DOUBLE_EQ(block->startingHP - block->currentHP, GetParam().hpLost);
}
INSTANTIATE_TEST_SUITE_P(Table, MinerDamage,
                         ::testing::Values(DamageCase{1, 1}, DamageCase{2.5, 2}, DamageCase{3.5, 4}, DamageCase{2.4, 2},
                                           DamageCase{2.6, 3}));

TEST(Miner, TheBackpackIsSavedInInsertionOrderAndComesBackAfterARestart) {
  {
    MinerWorld w;
    ASSERT_TRUE(w.loaded);
    w.miner->AddToBackpack("Iron", 7);
    w.miner->AddToBackpack("Gold", 2);
    // Called by hand so that the save happens here, with no frame run since the ores were added.
    // The store holds one list of kinds joined by semicolons, which keeps the order, and one count
    // per kind under its own key.
    w.miner->OnApplicationPause(true);
    engine::KeyValueStore& store = engine::Store();
    EXPECT_EQ(store.GetString("OreTypes"), "Iron;Gold");
    EXPECT_EQ(store.GetInt("Backpack-Iron"), 7);
    EXPECT_EQ(store.GetInt("Backpack-Gold"), 2);
    // The next run reads the same store: a second player scene in this world.
    w.world.Destroy(w.world.Find("Player"));
    // One frame passes between destroying the old player and making the new one, and another after
    // that so the new miner can start and read the store. From here on w.miner points at the
    // destroyed player's component, so only restored may be used.
    w.Frames(1);
    engine::Object* again = w.world.Instantiate(*w.library.GetTemplate("templates/Player.json", w.errors));
    ASSERT_NE(again, nullptr);
    w.Frames(1);
    Miner* restored = again->GetComponent<Miner>();
    ASSERT_EQ(restored->oreQuantities.size(), 2u);
    EXPECT_EQ(restored->oreQuantities[0], (std::pair<std::string, int>{"Iron", 7}));
    EXPECT_EQ(restored->oreQuantities[1], (std::pair<std::string, int>{"Gold", 2}));
  }
}

// Pieces picked up credit their currency at once; the backpack must reach the store in the same
// frame, or a kill would keep the coins and lose the pieces behind them.
TEST(Miner, TheBackpackIsInTheStoreByTheEndOfTheFrameThatChangedIt) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  engine::KeyValueStore& store = engine::Store();
  w.miner->AddToBackpack("Iron", 4);
  w.Frames(1);
  EXPECT_EQ(store.GetString("OreTypes"), "Iron");
  EXPECT_EQ(store.GetInt("Backpack-Iron"), 4);
  // Takes 3 of the 4 and asks for 0 pieces, so the count can fall to 1 without any ore appearing
  // in the scene.
  w.miner->GetOres("Iron", 3, 0);
  w.Frames(1);
  EXPECT_EQ(store.GetInt("Backpack-Iron"), 1);
}

TEST(Miner, TakingOreOutEmptiesTheEntryAndMakesTheAskedPiecesOrNothing) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  EXPECT_TRUE(w.miner->GetOres("Gold", 12, 10).empty()) << "no entry: nothing taken, nothing made";
  EXPECT_EQ(w.Pieces("Gold"), 0);
  w.miner->AddToBackpack("Gold", 3);
  // The second argument is how much to take and the third how many pieces to make. Asking for 12
  // from an entry of 3 leaves 0 and not -9, yet all 10 pieces are made. Only an entry that is
  // missing or already at 0 yields none.
  const std::vector<engine::Transform*> pieces = w.miner->GetOres("Gold", 12, 10);
  EXPECT_EQ(pieces.size(), 10u) << "the pieces do not depend on what the backpack held";
  EXPECT_EQ(w.miner->BackpackCount("Gold"), 0);
  EXPECT_TRUE(w.miner->GetOres("Gold", 1, 5).empty()) << "an emptied entry gives nothing";
}

TEST(Miner, CollectedPiecesAreCountedAndFlownAwayUnlessTheMinerIsBoarding) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  CollectableOre* piece = CollectableOre::GetOre("Iron", {0, 0.2f, 0.3f}, glm::quat(1, 0, 0, 0), false);
  ASSERT_NE(piece, nullptr);
  w.Seconds(1.5f);  // pickable, and the player stands on it
  EXPECT_EQ(w.miner->BackpackCount("Iron"), 1);
  EXPECT_DOUBLE_EQ(Orvane::CurrencyManager::GetCurrencyValue("Iron"), 1.0);
  EXPECT_FALSE(piece->GetObject().ActiveSelf()) << "flown to the screen target and back in the pool";

  // This flag stops the backpack count and the flight to the screen, but not the currency. Iron
  // therefore goes from 1 to 2 while the backpack stays at 1. The second piece may be the same
  // pooled object as the first, so piece is not read again.
  w.miner->canGetOres = false;
  CollectableOre* second = CollectableOre::GetOre("Iron", {0, 0.2f, 0.3f}, glm::quat(1, 0, 0, 0), false);
  w.Seconds(1.5f);
  EXPECT_EQ(w.miner->BackpackCount("Iron"), 1) << "not counted while boarding";
  EXPECT_TRUE(second->GetObject().ActiveSelf()) << "the piece stays where it lies";
  EXPECT_DOUBLE_EQ(Orvane::CurrencyManager::GetCurrencyValue("Iron"), 2.0) << "its pickup still credits";
}

// The size of a step depends on its direction when the scale is exactly 1: down goes to 0.8, up
// goes to 1.5. The table crosses 1 on the way up and ends on a step down from 2, which must use
// halves again. Each key gets its own frame, so every press is judged alone.
TEST(Miner, TimeScaleKeysStepByHalvesAboveOneAndFifthsBelow) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  const std::vector<std::pair<engine::KeyCode, float>> steps = {
      {engine::KeyCode::F7, 0.8f}, {engine::KeyCode::F7, 0.6f}, {engine::KeyCode::F8, 0.8f},
      {engine::KeyCode::F8, 1.0f}, {engine::KeyCode::F8, 1.5f}, {engine::KeyCode::F8, 2.0f},
      {engine::KeyCode::F7, 1.5f}};
  for (const auto& [key, expected] : steps) {
    w.Press(key);
    w.Frames(1);
    EXPECT_NEAR(engine::Time::timeScale(), expected, 1e-5f);
  }
  // The time scale is global and would carry over into later tests in the same process. The loop
  // uses only EXPECT, which does not leave the test on failure, so this reset is reached.
  engine::Time::SetTimeScale(1.0f);
}

TEST(Miner, BoardingJumpsOntoTheSpotAndGettingOffLandsThreeUnitsToTheRight) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  engine::Object* spot = w.world.CreateObject("Seat");
  spot->GetTransform().SetPosition({2, 1.5f, 0});
  // All three events write into one list, so the test checks their order relative to each other
  // and not just that each was raised.
  std::vector<std::string> events;
  engine::ScopedConnection a = Miner::OnJumping.Add([&] { events.push_back("jump"); });
  engine::ScopedConnection b = Miner::OnDrive.Add([&](bool d) { events.push_back(d ? "drive" : "walk"); });
  engine::ScopedConnection c =
      Miner::OnEnterExitTrain.Add([&](bool in) { events.push_back(in ? "entered" : "exited"); });
  auto* visuals = w.world.Find("Player/Model")->GetComponent<Orvane::MinerVisuals>();
  engine::Object* hammer = visuals->toolsObj.Get();

  // Only "jump" is raised inside the call. The switch to driving, the layer, the hammer and the
  // "entered" event follow when the jump has ended.
  w.miner->GetUp(spot->GetTransform());
  EXPECT_EQ(events, (std::vector<std::string>{"jump"}));
  EXPECT_TRUE(hammer->ActiveSelf()) << "the hammer hides when the jump has ended";
  w.Seconds(1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"jump", "drive", "entered"}));
  EXPECT_FALSE(hammer->ActiveSelf());
  EXPECT_NEAR(glm::distance(w.miner->GetTransform().Position(), glm::vec3(2, 1.5f, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(w.miner->GetObject().Layer(), engine::ProjectSettings::Current().LayerIndex("PlayerOnTrain"));
  EXPECT_FALSE(w.miner->controller->canMove);

  events.clear();
  // Getting off is not the mirror image of boarding: "walk" is raised first, before the jump, and
  // both come within the call. Only "exited" waits for the landing.
  w.miner->GetDown();
  EXPECT_EQ(events, (std::vector<std::string>{"walk", "jump"}));
  EXPECT_TRUE(hammer->ActiveSelf()) << "shown at the start of the jump off";
  w.Seconds(1.0f);
  EXPECT_EQ(events.back(), "exited");
  const glm::vec3 p = w.miner->GetTransform().Position();
  // The seat is not rotated, so its right is +x and 2 + 3 gives 5. Height is left unchecked.
  EXPECT_NEAR(p.x, 5.0f, 0.05f) << "three units to the right of the seat";
  EXPECT_TRUE(w.miner->controller->canMove);
  EXPECT_TRUE(w.miner->canGetOres);
}

// Announced levels: power sets the damage, move speed the walking speed, anything else (another
// kind of table, a level the table lacks) changes neither.
TEST(Miner, AnAnnouncedUpgradeSetsDamageOrWalkingSpeedAndIgnoresTheRest) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  Orvane::PowerUpgradeTable power;
  power.upgradeDefinitions = {{{0}, 1.0}, {{50}, 2.5}};
  Orvane::MoveSpeedUpgradeTable speed;
  speed.upgradeDefinitions = {{{0}, 4.0f}, {{30}, 5.5f}};
  Orvane::CapacityUpgradeTable capacity;
  capacity.upgradeDefinitions = {{{0}, 3}, {{30}, 9}};
  // The level is an index into the table's rows, so 1 picks the second row: damage 2.5 and, on the
  // next line, speed 5.5.
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(power, 1);
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(speed, 1);
  EXPECT_EQ(w.miner->damage, 2.5);
  EXPECT_EQ(w.miner->controller->speed, 5.5f);
  // Capacity does have a level 1, so this call can only be ignored for its kind. The next two use
  // the right kinds with indexes just outside their two rows, 2 and -1.
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(capacity, 1);
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(power, 2);
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(speed, -1);
  EXPECT_EQ(w.miner->damage, 2.5);
  EXPECT_EQ(w.miner->controller->speed, 5.5f);
}

TEST(MinerVisuals, MoveSpeedIsTheSquaredSpeedOfTheBody) {
  MinerWorld w;
  ASSERT_TRUE(w.loaded);
  auto* visuals = w.world.Find("Player/Model")->GetComponent<Orvane::MinerVisuals>();
  // Update is called directly after setting the velocity, so no physics step can change it first.
  // A speed of 2 must reach the animator as 4, which means that thresholds compared with this
  // value have to be squared as well.
  w.miner->controller->rb->SetVelocity({2, 0, 0});
  visuals->Update();
  EXPECT_NEAR(visuals->animator->GetFloat(visuals->walkAnimId), 4.0f, 1e-4f);
}

}  // namespace
