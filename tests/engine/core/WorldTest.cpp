// The world's subsystems: stepped phase by phase in the order they were added, told once of each
// behaviour that stops, and found, never made, by a lookup; its count of live objects; its end for
// a program that exits next; the check on the current world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

class Probe : public Subsystem {
 public:
  Probe(World&, std::string name) : name_(std::move(name)) {}
  void Input() override { Log("input"); }
  void FixedStep(float) override { Log("fixed"); }
  void Routines() override { Log("routines"); }
  void Animate(float) override { Log("animate"); }
  void Render() override { Log("render"); }
  void EndFrame() override { Log("end"); }
  void OnBehaviourStopped(Behaviour& b) override { Log("stopped " + b.GetObject().Name()); }

 private:
  void Log(const std::string& what) { gLog.push_back(name_ + " " + what); }
  std::string name_;
};
struct First : Probe {
  explicit First(World& w) : Probe(w, "A") {}
};
struct Second : Probe {
  explicit Second(World& w) : Probe(w, "B") {}
};

struct Plain : Behaviour {
  ORVANE_COMPONENT(Plain)
};

struct WorldTest : ::testing::Test {
  WorldOptions options{.seed = 1, .frameDelta = 0.02f};  // one fixed step a frame
  World world{options};
  void SetUp() override {
    world.AddSubsystem<First>();
    world.AddSubsystem<Second>();
    gLog.clear();
  }
};

TEST_F(WorldTest, PhasesVisitSubsystemsInTheOrderTheyWereAdded) {
  world.Step();
  EXPECT_EQ(gLog, (std::vector<std::string>{"A input", "B input", "A fixed", "B fixed", "A routines", "B routines",
                                            "A animate", "B animate", "A render", "B render", "A end", "B end"}));
}

TEST_F(WorldTest, EachWayOfStoppingABehaviourTellsTheSubsystemsOnce) {
  Object* off = world.CreateObject("off");
  Object* gone = world.CreateObject("gone");
  Object* removed = world.CreateObject("removed");
  off->AddComponent<Plain>();
  gone->AddComponent<Plain>();
  auto* component = removed->AddComponent<Plain>();
  gLog.clear();
  off->SetActive(false);
  world.Destroy(gone);
  world.Destroy(component);
  EXPECT_EQ(gLog, (std::vector<std::string>{"A stopped off", "B stopped off", "A stopped gone", "B stopped gone",
                                            "A stopped removed", "B stopped removed"}));
}

TEST_F(WorldTest, LookupsFindOnlyAndATypeIsAddedOnce) {
  EXPECT_EQ(&world.GetSubsystem<Second>(), world.FindSubsystem<Second>());
  EXPECT_THROW(world.AddSubsystem<First>(), std::logic_error);
  struct Missing : Subsystem {};
  EXPECT_THROW(world.GetSubsystem<Missing>(), std::logic_error);
  EXPECT_EQ(world.FindSubsystem<Missing>(), nullptr);
}

TEST_F(WorldTest, NewRootsWithoutAnActiveSceneShareOneNewScene) {
  Object* made = world.CreateObject("made");
  Object* copy = world.Instantiate(*made);
  Object* placed = world.Instantiate(*made, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  ASSERT_NE(made->GetScene(), nullptr);
  EXPECT_EQ(copy->GetScene(), made->GetScene());
  EXPECT_EQ(placed->GetScene(), made->GetScene());
  EXPECT_EQ(world.Scenes().Scenes().size(), 1u);
  EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(1, 2, 3));
}

// What the count stands for, walked: every object below the roots of the loaded scenes and the
// persistent one, inactive ones too, stopping at destroyed ones.
std::size_t WalkedObjects(World& world) {
  std::size_t n = 0;
  auto walk = [&](auto& self, const Object& o) -> void {
    if (o.IsDestroyed()) return;
    ++n;
    for (const auto& child : o.Children()) self(self, *child);
  };
  for (const auto& scene : world.Scenes().Scenes())
    for (const auto& root : scene->Roots()) walk(walk, *root);
  for (const auto& root : world.Scenes().PersistentScene().Roots()) walk(walk, *root);
  return n;
}

TEST_F(WorldTest, TheLiveObjectCountFollowsEveryChangeToTheHierarchy) {
  Object* a = world.CreateObject("a");
  Scene& other = world.Scenes().CreateScene("other");
  Object* b = world.CreateObject("b", a);
  world.CreateObject("c", b)->SetActive(false);
  const std::unique_ptr<Object> unowned = World::CloneTree(*a);  // not in a scene: not counted
  Object* copy = nullptr;
  Object* moved = nullptr;
  const std::vector<std::pair<std::string, std::function<void()>>> steps{
      {"a copy of a tree", [&] { copy = world.Instantiate(*a); }},
      {"a child made a root", [&] { copy->GetChild(0)->SetParent(nullptr); }},
      {"a root made a child", [&] { a->GetScene()->Roots().back()->SetParent(copy); }},
      {"a tree kept over loads", [&] { world.Scenes().DontDestroyOnLoad(*copy); }},
      {"a tree moved to another scene",
       [&] { moved = other.AddRoot(world.Scenes().PersistentScene().RemoveRoot(copy)); }},
      {"a destroy asked for", [&] { world.Destroy(b); }},
      {"the frame that carries it out", [&] { world.Step(); }},
      {"a destroy at once", [&] { world.DestroyImmediate(moved->GetChild(0)); }},
      {"a scene unloaded", [&] { world.Scenes().UnloadScene("other"); }},
  };
  EXPECT_EQ(world.LiveObjectCount(), 3u);
  for (const auto& [what, step] : steps) {
    step();
    EXPECT_EQ(world.LiveObjectCount(), WalkedObjects(world)) << "after " << what;
  }
  EXPECT_EQ(world.LiveObjectCount(), 1u);  // a alone
}

// Writes its hooks into the log by label; counts the copies freed.
int gFreed = 0;
struct Noted : Behaviour {
  ORVANE_COMPONENT(Noted)
 public:
  ~Noted() override { ++gFreed; }
  void OnDisable() override { gLog.push_back(GetObject().Name() + " disable"); }
  void OnDestroy() override {
    gLog.push_back(GetObject().Name() + " destroy");
    if (Object* next = World::Current().Find("b")) World::Current().Destroy(next);  // a hook may destroy more
  }
};

// Two scenes, a persistent tree, an object switched off and one never woken.
void Populate(World& world) {
  world.Scenes().CreateScene("one");
  world.CreateObject("a")->AddComponent<Noted>();
  Object* b = world.CreateObject("b");
  b->AddComponent<Noted>();
  world.CreateObject("b child", b)->AddComponent<Noted>();
  Object* off = world.CreateObject("off");
  off->AddComponent<Noted>();
  off->SetActive(false);
  world.Scenes().CreateScene("two");
  world.Scenes().DontDestroyOnLoad(*world.CreateObject("kept"));
  world.Find("kept")->AddComponent<Noted>();
  Object* asleep = world.CreateObject("asleep");
  asleep->SetActive(false);
  world.CreateObject("asleep child", asleep)->AddComponent<Noted>();
}

struct Gone : Subsystem {
  explicit Gone(World&) {}
  ~Gone() override { gLog.push_back("subsystem closed"); }
};

TEST(WorldEnd, EndingForExitRunsEveryHookOfATeardownAndClosesTheSubsystemsButFreesNoObject) {
  std::vector<std::string> tornDown;
  {
    World world;
    world.AddSubsystem<First>();
    world.AddSubsystem<Gone>();
    Populate(world);
    gLog.clear();
  }
  tornDown = std::exchange(gLog, {});
  gFreed = 0;
  // Left for the process's exit, as the program leaves it; reachable from here to the end.
  static World* const ended = new World;
  ended->AddSubsystem<First>();
  ended->AddSubsystem<Gone>();
  Populate(*ended);
  gLog.clear();
  ended->EndForExit();
  EXPECT_EQ(gLog, tornDown);
  EXPECT_EQ(gLog.back(), "subsystem closed");
  EXPECT_EQ(gFreed, 0);
  EXPECT_FALSE(World::HasCurrent());
}

// Static helpers reach the world through World::Current; with none alive a call is a programming
// error that stops the program with a message, not a null dereference somewhere further on.
TEST(WorldCurrentDeathTest, WithNoWorldACallStopsTheProgramAndSaysWhy) {
  ASSERT_FALSE(World::HasCurrent());
  EXPECT_DEATH(World::Current(), "World::Current\\(\\) with no current world");
  EXPECT_DEATH(engine::Destroy(static_cast<Object*>(nullptr)), "with no current world");
}

}  // namespace
