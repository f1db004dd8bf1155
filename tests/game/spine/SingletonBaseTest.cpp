/*
 * Checks that SingletonBase keeps the first live instance, destroys later duplicates, and moves an
 * instance to the persistent scene when dontDestroyOnLoad is set. Keeper logs the name of every
 * object whose OnAwake got past the base's acceptance, and Instance() is compared with the
 * expected holder after creation, destruction and scene unloads. The log is static and shared by
 * all tests, so SetUp clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/spine/SingletonBase.h"

namespace {

// A singleton that records whether its own creation step went past acceptance.
struct Keeper : Orvane::SingletonBase<Keeper> {
  ORVANE_COMPONENT(Keeper)
 public:
  static inline std::vector<std::string> accepted;
  bool OnAwake() override {
    // The base returns false for a duplicate, and the subclass must then stop before doing its own
    // setup.
    if (!SingletonBase::OnAwake()) return false;
    accepted.push_back(GetObject().Name());
    return true;
  }
};
// Inherits SingletonBase<Keeper>, so it competes for the same single instance as a plain Keeper.
struct SpecialKeeper : Keeper {
  ORVANE_COMPONENT(SpecialKeeper)
};

struct SingletonBaseTest : ::testing::Test {
  engine::EngineWorld world;
  void SetUp() override {
    Keeper::accepted.clear();
    world.Scenes().CreateScene("Game");
  }
  Keeper* Make(const char* name, bool persistent = true) {
    engine::Object* o = world.CreateObject(name);
    // Adding the component to an inactive object holds back OnAwake until SetActive(true), so
    // dontDestroyOnLoad is already set when the base reads it.
    o->SetActive(false);
    auto* k = o->AddComponent<Keeper>();
    k->dontDestroyOnLoad = persistent;
    o->SetActive(true);
    return k;
  }
};

TEST_F(SingletonBaseTest, ADuplicateDestroysItselfAndInstanceKeepsTheFirst) {
  Keeper* first = Make("First");
  // A Ref turns null once its component is destroyed, whereas a plain pointer would dangle after
  // the step.
  engine::Ref<Keeper> second = Make("Second");
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(Keeper::accepted, (std::vector<std::string>{"First"}));
  world.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(Keeper::Instance(), first);
}

// Makes a second Keeper during a frame and looks at it straight away.
struct Spawner : engine::Behaviour {
  ORVANE_COMPONENT(Spawner)
 public:
  bool nullAtOnce = false;
  void Update() override {
    // Update runs every frame, but one duplicate is enough.
    if (ran) return;
    ran = true;
    // The object is active, so OnAwake runs inside AddComponent and the duplicate is already
    // rejected when the Ref is tested.
    engine::Ref<Keeper> made = engine::World::Current().CreateObject("Second")->AddComponent<Keeper>();
    nullAtOnce = !made;
  }

 private:
  bool ran = false;
};

TEST_F(SingletonBaseTest, ADuplicateMadeDuringAFrameReadsAsNullAtOnce) {
  Keeper* first = Make("First");
  auto* spawner = world.CreateObject("Spawner")->AddComponent<Spawner>();
  world.Step();
  EXPECT_TRUE(spawner->nullAtOnce);
  EXPECT_EQ(world.Find("Second"), nullptr);
  EXPECT_EQ(Keeper::Instance(), first);
}

TEST_F(SingletonBaseTest, AfterDestructionInstanceIsNoneUntilAnotherIsFound) {
  Keeper* first = Make("First");
  world.Destroy(&first->GetObject());
  EXPECT_EQ(Keeper::Instance(), nullptr);
  Keeper* next = Make("Next");
  EXPECT_EQ(Keeper::Instance(), next);
}

TEST_F(SingletonBaseTest, InactiveObjectsAreNotFoundAndSubclassesAre) {
  engine::Object* off = world.CreateObject("Off");
  off->SetActive(false);
  // OnAwake has not run here, so this Keeper neither registers itself nor blocks the special one
  // below.
  off->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), nullptr);
  auto* special = world.CreateObject("Special")->AddComponent<SpecialKeeper>();
  EXPECT_EQ(Keeper::Instance(), special);
}

TEST_F(SingletonBaseTest, DontDestroyOnLoadDecidesWhetherTheInstanceOutlivesItsScene) {
  engine::Scene& level = world.Scenes().CreateScene("Level");
  world.Scenes().SetActiveScene(level);
  engine::Ref<Keeper> kept = Make("Kept");
  // Created while Level was active, yet moved out of it on acceptance, which is why unloading
  // Level leaves it alive.
  EXPECT_EQ(kept->GetObject().GetScene(), &world.Scenes().PersistentScene());
  world.Scenes().UnloadScene("Level");
  ASSERT_TRUE(kept);

  engine::Scene& next = world.Scenes().CreateScene("Next");
  world.Scenes().SetActiveScene(next);
  // A persistent instance from an earlier scene still wins over one made in the new scene.
  engine::Ref<Keeper> copy = Make("Copy");
  world.Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(Keeper::Instance(), kept.Get());

  // Frees the place first; otherwise Local would be rejected as a duplicate and the unload would
  // prove nothing.
  world.Destroy(&kept->GetObject());
  engine::Ref<Keeper> local = Make("Local", false);
  EXPECT_EQ(local->GetObject().GetScene(), &next);
  world.Scenes().UnloadScene("Next");
  EXPECT_FALSE(local);
}

}  // namespace
