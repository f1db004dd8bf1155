/*
 * Runs ObjectPool inside a small engine world, from filling its lists to its last log line. The
 * fixture builds a pool with two kinds, Block and Coin, from templates it owns; tests then take
 * copies through the static GetObject and give them back mostly by switching them off. Free
 * counts, parents and log lines show what the pool did. Later tests cover large quantities, which
 * are made over several frames, and the check of designer data. A pool's entries must be in place
 * before its object is switched on, since waking is what fills it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/utils/ObjectPool.h"
#include "game/utils/TestLogCapture.h"

using KobResources::KobUtils::ObjectPool;

namespace {

// Counts the wake-ups of pooled copies: a copy made off must not start.
struct Piece : engine::Behaviour {
  ORVANE_COMPONENT(Piece)
 public:
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

struct ObjectPoolTest : ::testing::Test {
  engine::EngineWorld world;
  std::unique_ptr<engine::Object> blockTemplate = std::make_unique<engine::Object>("BlockTemplate");
  std::unique_ptr<engine::Object> coinTemplate = std::make_unique<engine::Object>("CoinTemplate");
  engine::Object* canvas = nullptr;
  ObjectPool* pool = nullptr;

  void SetUp() override {
    // The counter is static and outlives each test, so wake-ups from an earlier test would
    // otherwise be counted here.
    Piece::awakes = 0;
    world.Scenes().CreateScene("Game");
    blockTemplate->AddComponent<Piece>();
    canvas = world.CreateObject("Canvas");
    pool = MakePool("Pool");
  }
  ObjectPool* MakePool(const char* name) {
    engine::Object* o = world.CreateObject(name);
    o->SetActive(false);  // fill in the designer data before it wakes, as a scene load does
    auto* p = o->AddComponent<ObjectPool>();
    p->canvasObjectPool = canvas;
    // Two Blocks kept under the pool itself and one Coin kept under the canvas. Tests rely on
    // these quantities and on the order: objects[0] is Block, objects[1] is Coin.
    p->objects.push_back({"Block", {blockTemplate.get(), "templates/Block.json"}, 2, false});
    p->objects.push_back({"Coin", {coinTemplate.get(), "templates/Coin.json"}, 1, true});
    o->SetActive(true);
    return p;
  }
};

TEST_F(ObjectPoolTest, StartMakesSwitchedOffCopiesUnderTheRightParent) {
  EXPECT_EQ(pool->FreeCount("Block"), 2u);
  EXPECT_EQ(pool->FreeCount("Coin"), 1u);
  EXPECT_EQ(Piece::awakes, 0);
  engine::Object* block = pool->GetObject().GetChild(0);
  EXPECT_EQ(block->Name(), "Block");
  EXPECT_FALSE(block->ActiveSelf());
  EXPECT_NE(block->GetComponent<ObjectPool::PoolObjectDeactivationCaller>(), nullptr);
  ASSERT_EQ(canvas->ChildCount(), 1u);
  EXPECT_EQ(canvas->GetChild(0)->Name(), "Coin");
}

TEST_F(ObjectPoolTest, HandsOutOldestFirstAndReturnedCopiesQueueAtTheEnd) {
  engine::Object* first = ObjectPool::GetObject("Block", {1, 2, 3});
  engine::Object* second = ObjectPool::GetObject("Block", {4, 5, 6});
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1, 2, 3));
  // One wake-up for each copy handed out; the copies slept until GetObject switched them on.
  EXPECT_EQ(Piece::awakes, 2);
  // Both Blocks are out, so the list is empty and the order of these two calls alone decides the
  // queue: second, then first.
  second->SetActive(false);
  first->SetActive(false);
  EXPECT_EQ(ObjectPool::GetObject("Block", {0, 0, 0}), second);
  EXPECT_EQ(ObjectPool::GetObject("Block", {0, 0, 0}), first);
}

TEST_F(ObjectPoolTest, AnEmptyListMakesACopyOnDemandAndCountsIt) {
  // Takes the only Coin, so the next request finds the list empty and has to make a copy.
  ObjectPool::GetObject("Coin", {0, 0, 0});
  const glm::quat turn = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  engine::Object* extra = ObjectPool::GetObject("Coin", {7, 0, 0}, turn);
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(extra->ActiveInHierarchy());
  EXPECT_EQ(extra->Parent(), nullptr);  // top level of the scene
  EXPECT_EQ(extra->Name(), "Coin");
  EXPECT_EQ(extra->GetTransform().Position(), glm::vec3(7, 0, 0));
  EXPECT_EQ(pool->objects[1].instantiations, 1);
  EXPECT_EQ(pool->objects[0].instantiations, 0);
}

TEST_F(ObjectPoolTest, ActivateFalseReturnsThePlacedCopySwitchedOff) {
  engine::Object* block = ObjectPool::GetObject("Block", {3, 0, 0}, glm::quat(1, 0, 0, 0), false);
  EXPECT_FALSE(block->ActiveSelf());
  EXPECT_EQ(block->GetTransform().Position(), glm::vec3(3, 0, 0));
  EXPECT_EQ(pool->FreeCount("Block"), 1u);  // handed out, though still off
}

TEST_F(ObjectPoolTest, AReturnedCopyIsReparentedUnderThePoolAfterATenthOfASecondEvenIfInUseAgain) {
  ObjectPool::GetObject("Coin", {0, 0, 0});
  // Only a copy made on demand starts at the top level, so it is the one on which the later change
  // of parent can be seen.
  engine::Object* extra = ObjectPool::GetObject("Coin", {5, 0, 0});  // top level
  extra->SetActive(false);
  // Two frames at 60 a second are about 0.033 s, short of the 0.1 s delay, so the copy is taken
  // again while its move is still pending.
  world.RunFrames(2);
  engine::Object* again = ObjectPool::GetObject("Coin", {9, 1, 0});
  ASSERT_EQ(again, extra);
  EXPECT_EQ(again->Parent(), nullptr);
  world.RunFrames(6);                  // 8 frames: past 0.1 s
  EXPECT_EQ(again->Parent(), canvas);  // a canvas kind goes under the canvas container
  EXPECT_TRUE(again->ActiveInHierarchy());
  // The move under the canvas keeps the world position, so a copy already in use does not jump.
  EXPECT_EQ(again->GetTransform().Position(), glm::vec3(9, 1, 0));
}

TEST_F(ObjectPoolTest, SwitchingOffAListedCopyAgainDoesNotListItTwice) {
  engine::Object* block = ObjectPool::GetObject("Block", {0, 0, 0});
  block->SetActive(false);
  ObjectPool::PoolObject(*block);
  // The list holds two Blocks, the one never taken and the one switched off above; neither
  // repeated call may raise that to three.
  ObjectPool::PoolObject(*block);
  EXPECT_EQ(pool->FreeCount("Block"), 2u);
  // An object the pool did not make is accepted by its name, which raises the count from 2 to 3
  // once, not twice.
  engine::Object* plain = world.CreateObject("Block");  // no marker: found by a scan of the list
  ObjectPool::PoolObject(*plain);
  ObjectPool::PoolObject(*plain);
  EXPECT_EQ(pool->FreeCount("Block"), 3u);
}

TEST_F(ObjectPoolTest, ASwitchedOffPoolTakesNothingBack) {
  engine::Object* block = ObjectPool::GetObject("Block", {0, 0, 0});
  // Detached first, because Blocks live under the pool and would otherwise go inactive along with
  // it; this way the copy is switched off by its own call, after the pool is already off.
  block->SetParent(nullptr);
  pool->GetObject().SetActive(false);
  block->SetActive(false);
  EXPECT_EQ(pool->FreeCount("Block"), 1u);
  EXPECT_FALSE(block->ActiveSelf());
}

TEST_F(ObjectPoolTest, UnknownKindLogsTheErrorAndGivesNothing) {
  test::LogCapture log;
  EXPECT_EQ(ObjectPool::GetObject("Gem", {0, 0, 0}), nullptr);
  EXPECT_EQ(ObjectPool::GetObject("", {0, 0, 0}), nullptr);
  EXPECT_EQ(log.Count("There is not an Object of name Gem in pool.", engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Count("There is not an Object of name <empty> in pool.", engine::LogLevel::Error), 1);
}

TEST_F(ObjectPoolTest, ASecondPoolDestroysItselfAndTheFirstLogsItsInstantiationsAtTheEnd) {
  // A Ref turns false once its target is destroyed, so it can be tested after the step, where a
  // raw pointer would dangle.
  engine::Ref<ObjectPool> second = MakePool("Pool2");
  EXPECT_FALSE(second->GetObject().ActiveSelf());  // off at once, gone at the end of the frame
  world.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(ObjectPool::Instance(), pool);
  EXPECT_EQ(pool->FreeCount("Block"), 2u);
  // With two Blocks listed, five requests use those two and make three more, hence Block = 3 in
  // the closing line.
  for (int i = 0; i < 5; ++i) ObjectPool::GetObject("Block", {0, 0, 0});
  test::LogCapture log;
  world.Destroy(&pool->GetObject());
  EXPECT_EQ(log.Count("[ObjectPool] Instantiations: Block = 3, Coin = 0", engine::LogLevel::Info), 1);
  EXPECT_EQ(ObjectPool::Instance(), nullptr);
}

// Once a game minute, one line of totals: handed out, free, made on demand, and the world's objects.
TEST_F(ObjectPoolTest, EveryGameMinuteOneLineGivesTheCopiesInUseAndFree) {
  ObjectPool::GetObject("Block", {0, 0, 0});
  test::LogCapture log;
  // 59 steps of one second stop just short of the minute; the single step after the check reaches
  // it.
  for (int second = 1; second < 60; ++second) world.Step(1.0f);
  EXPECT_FALSE(log.Contains("[Pool]"));
  world.Step(1.0f);
  const std::string live = std::to_string(world.LiveObjectCount()) + " live objects";
  // One Block is out, leaving one Block and one Coin free: 1 in use, 2 free.
  EXPECT_EQ(log.Count("[Pool] 1 in use, 2 free, 0 made on demand, " + live, engine::LogLevel::Info), 1);
  ObjectPool::GetObject("Coin", {0, 0, 0});
  ObjectPool::GetObject("Coin", {0, 0, 0});  // none free: made on demand
  world.Step(90.0f);                         // one long frame past two report times: one line
  world.Step(1.0f);
  const std::string live2 = std::to_string(world.LiveObjectCount()) + " live objects";
  // One Block and two Coins are out and one Block is left. The second Coin was made on demand, so
  // in use and free add up to 4 although the lists began with 3.
  EXPECT_EQ(log.Count("[Pool] 3 in use, 1 free, 1 made on demand, " + live2, engine::LogLevel::Info), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 2);
}

// A kind with more copies than the pool makes as it wakes: the rest come over the next frames,
// count as free until then, and are handed out before any copy that came back, as if made at once.
TEST(ObjectPoolFill, CopiesPastTheFirstFewAreMadeOverTheNextFramesInTheOrderOfAPoolMadeAtOnce) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Game");
  auto block = std::make_unique<engine::Object>("BlockTemplate");
  // Sized to need exactly two frames after waking: the first makes kCopiesPerFrame copies, the
  // second the last 5.
  constexpr int kQty = ObjectPool::kCopiesAtStart + ObjectPool::kCopiesPerFrame + 5;
  engine::Object* host = world.CreateObject("Pool");
  host->SetActive(false);
  auto* pool = host->AddComponent<ObjectPool>();
  pool->objects.push_back({"Block", {block.get(), "templates/Block.json"}, kQty, false});
  host->SetActive(true);
  EXPECT_EQ(host->ChildCount(), static_cast<std::size_t>(ObjectPool::kCopiesAtStart));
  EXPECT_EQ(pool->FreeCount("Block"), static_cast<std::size_t>(kQty));
  engine::Object* first = ObjectPool::GetObject("Block", {0, 0, 0});
  first->SetActive(false);  // back at the end of the queue, behind every copy not yet made
  std::vector<engine::Object*> handed;
  // No frame passes in this loop, so copies not yet made have to be made inside GetObject. The
  // returned first copy may only come out after all kQty - 1 others.
  for (int i = 1; i < kQty; ++i) handed.push_back(ObjectPool::GetObject("Block", {0, 0, 0}));
  EXPECT_EQ(std::count(handed.begin(), handed.end(), first), 0);
  EXPECT_EQ(ObjectPool::GetObject("Block", {0, 0, 0}), first);
  for (engine::Object* o : handed) o->SetActive(false);
  world.RunFrames(2);
  EXPECT_TRUE(pool->Filled());
  EXPECT_EQ(host->ChildCount(), static_cast<std::size_t>(kQty));
  // Copies made early by a request still belong to the planned quantity, so they do not count as
  // made on demand.
  EXPECT_EQ(pool->objects[0].instantiations, 0);
}

TEST(ObjectPoolFill, TheRestIsMadeOneBudgetAFrame) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Game");
  auto block = std::make_unique<engine::Object>("BlockTemplate");
  auto coin = std::make_unique<engine::Object>("CoinTemplate");
  engine::Object* host = world.CreateObject("Pool");
  host->SetActive(false);
  auto* pool = host->AddComponent<ObjectPool>();
  pool->objects.push_back({"Block", {block.get(), "templates/Block.json"}, 200, false});
  pool->objects.push_back({"Coin", {coin.get(), "templates/Coin.json"}, 100, false});
  host->SetActive(true);
  // The starting share applies to each kind, so two kinds give twice kCopiesAtStart.
  const std::size_t atStart = 2 * ObjectPool::kCopiesAtStart;
  EXPECT_EQ(host->ChildCount(), atStart);
  world.Step();
  // The budget for a frame is shared: two kinds are still unfinished, yet only one kCopiesPerFrame
  // is added. The next step reaches 200 + 100 = 300.
  EXPECT_EQ(host->ChildCount(), atStart + ObjectPool::kCopiesPerFrame);
  EXPECT_FALSE(pool->Filled());
  world.Step();
  EXPECT_EQ(host->ChildCount(), 300u);
  EXPECT_TRUE(pool->Filled());
}

}  // namespace

namespace {

TEST_F(ObjectPoolTest, ValidateRefusesAQuantityOutsideTheLimit) {
  const std::pair<int, const char*> cases[] = {
      {-1, "objects.Block: qty -1 is outside 0 to 10000"},
      {ObjectPool::kMaxQty + 1, "objects.Block: qty 10001 is outside 0 to 10000"},
      {2000000000, "objects.Block: qty 2000000000 is outside 0 to 10000"},
      {ObjectPool::kMaxQty, ""},
      {0, ""},
  };
  // Validate reads only the entries, so a pool outside any world is enough. Both ends of the
  // range, 0 and kMaxQty, are accepted.
  ObjectPool check;
  check.objects.push_back({"Block", {blockTemplate.get(), "templates/Block.json"}, 0, false});
  for (auto [qty, expected] : cases) {
    check.objects[0].qty = qty;
    EXPECT_EQ(check.Validate(), expected) << qty;
  }
}

}  // namespace
