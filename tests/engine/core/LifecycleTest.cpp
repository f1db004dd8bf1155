#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "Recorder.h"
#include "engine/core/World.h"

using engine::Object;
using engine::Ref;
using engine::World;
using test::Calls;
using test::Recorder;

namespace {

// Enables its target from inside Update, after the frame has already run its pending starts.
// Repeating this in later frames changes nothing, as the target is then enabled.
struct Enabler : engine::Behaviour {
  ORVANE_COMPONENT(Enabler)
 public:
  Recorder* target = nullptr;
  void Update() override { target->SetEnabled(true); }
};

// The plain pointer serves for one Update only, since the victim is torn down at the end of that
// frame.
struct Killer : engine::Behaviour {
  ORVANE_COMPONENT(Killer)
 public:
  Object* victim = nullptr;
  void Update() override { engine::Destroy(victim); }
};

// Each test gets a new world with one scene, but the call list outlives the tests and must be
// cleared here.
struct LifecycleTest : ::testing::Test {
  World world;
  void SetUp() override {
    world.Scenes().CreateScene("Main");
    Calls().clear();
  }
  // Start is still pending on return, so the first Step logs it. A parent, if given, must belong
  // to the same world.
  Recorder* Make(const char* label, Object* parent = nullptr) {
    Object* o = world.CreateObject(label, parent);
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    Calls().clear();  // AddComponent on an active object already awoke it under the default label
    return r;
  }
  // Hands over the calls logged since the last clearing and empties the list, so successive checks
  // do not overlap.
  std::vector<std::string> Take() {
    auto c = Calls();
    Calls().clear();
    return c;
  }
};

using Strings = std::vector<std::string>;

TEST_F(LifecycleTest, AddComponentToActiveObjectRunsAwakeAndOnEnableAtOnce) {
  Object* o = world.CreateObject("a");
  o->AddComponent<Recorder>();
  // The r is the recorder's default label, as none has been set here.
  EXPECT_EQ(Take(), (Strings{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, FrameOrderFollowsTheDocumentedPhases) {
  Make("a");
  world.Clock().fixedDeltaTime = 1.0f / 60.0f;  // exactly one fixed step per frame
  world.Step();
  // Pending starts come before the fixed steps, so a new behaviour's first frame holds its first step.
  EXPECT_EQ(Take(), (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  world.Step();
  EXPECT_EQ(Take(), (Strings{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Makes a recorder "b" once, from the hook it is told.
struct Spawner : engine::Behaviour {
  ORVANE_COMPONENT(Spawner)
 public:
  std::string from;
  void FixedUpdate() override { Spawn("FixedUpdate"); }
  void Update() override { Spawn("Update"); }
  void LateUpdate() override { Spawn("LateUpdate"); }

 private:
  void Spawn(const char* hook) {
    if (from != hook) return;
    from.clear();
    Object* o = World::Current().CreateObject("b");
    o->SetActive(false);
    o->AddComponent<Recorder>()->label = "b";
    o->SetActive(true);
  }
};

TEST_F(LifecycleTest, ABehaviourMadeDuringAFrameStartsBeforeItsFirstFixedStepAndItsFirstUpdate) {
  struct Case {
    const char* from;
    Strings sameFrame, nextFrame;  // b's hooks after the one that made it
  };
  const Case cases[] = {
      // Made by a fixed step: started before this frame's Update, stepped from the next frame.
      {"FixedUpdate",
       {"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"},
       {"b.FixedUpdate", "b.Update", "b.LateUpdate"}},
      {"Update", {"b.Awake", "b.OnEnable"}, {"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}},
      {"LateUpdate", {"b.Awake", "b.OnEnable"}, {"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    World w;
    w.Scenes().CreateScene("S");
    w.Clock().fixedDeltaTime = 1.0f / 60.0f;  // exactly one fixed step per frame
    w.CreateObject("spawner")->AddComponent<Spawner>();
    w.Step();  // the spawner starts
    w.FindObjectOfType<Spawner>()->from = c.from;
    Calls().clear();
    w.Step();
    Strings made = Take();
    made.erase(std::remove_if(made.begin(), made.end(), [](const std::string& s) { return s[0] != 'b'; }), made.end());
    EXPECT_EQ(made, c.sameFrame);
    w.Step();
    EXPECT_EQ(Take(), c.nextFrame);
  }
}

// Asks for the scene "Next" from its first Update, as the splash asks for the game.
struct Loader : engine::Behaviour {
  ORVANE_COMPONENT(Loader)
 public:
  bool load = true;
  void Update() override {
    if (std::exchange(load, false)) World::Current().Scenes().LoadScene("Next");
  }
};

TEST_F(LifecycleTest, ASceneLoadedByARunningFrameStartsBeforeTheNextFramesFixedSteps) {
  world.Clock().fixedDeltaTime = 1.0f / 60.0f;  // exactly one fixed step per frame
  engine::SceneManager& scenes = world.Scenes();
  scenes.SetBuildList({{"Next", "scenes/Next.json"}});
  scenes.SetBuilder(
      [](const engine::BuildEntry&, std::vector<std::unique_ptr<Object>>& roots, std::vector<std::string>&) {
        auto root = std::make_unique<Object>("n");
        root->AddComponent<Recorder>()->label = "n";
        roots.push_back(std::move(root));
        return true;
      });
  world.CreateObject("loader")->AddComponent<Loader>();
  world.Step();  // the load is asked for in Update and happens at the end of the frame
  Calls().clear();
  world.Step();
  EXPECT_EQ(Take(), (Strings{"n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowGameTimeAndAreCapped) {
  struct Case {
    float frameDelta, timeScale;
    int expected;
  };
  // A delta of 0.02 gives one fixed step and 0.04 gives two; 0.005 is too short for any. Time
  // scale 0 stops game time and with it the fixed steps, and a full second is cut off at 8 so that
  // a long frame cannot pile up steps.
  for (Case c : {Case{0.02f, 1, 1}, Case{0.04f, 1, 2}, Case{0.005f, 1, 0}, Case{0.04f, 0, 0}, Case{1.0f, 1, 8}}) {
    // Each case has a world of its own, so no leftover time carries over from the previous one.
    World w({.seed = 1, .frameDelta = c.frameDelta});
    w.Scenes().CreateScene("S");
    w.Clock().timeScale = c.timeScale;
    Object* o = w.CreateObject("x");
    o->AddComponent<Recorder>();
    w.Step();  // Start runs; fixed steps count from the next frame
    Calls().clear();
    w.Step();
    const auto fixed = std::count(Calls().begin(), Calls().end(), "r.FixedUpdate");
    EXPECT_EQ(fixed, c.expected) << "delta " << c.frameDelta << " scale " << c.timeScale;
  }
}

TEST_F(LifecycleTest, ActivationRulesTable) {
  struct Case {
    const char* name;
    void (*act)(Object& parent, Object& child, Recorder& childRec);
    Strings expected;
  };
  const Case cases[] = {
      {"deactivate parent disables child",
       [](Object& p, Object&, Recorder&) { p.SetActive(false); },
       {"p.OnDisable", "c.OnDisable"}},
      {"reactivate parent enables child, no second Awake",
       [](Object& p, Object&, Recorder&) {
         p.SetActive(false);
         Calls().clear();
         p.SetActive(true);
       },
       {"p.OnEnable", "c.OnEnable"}},
      {"inactive child stays off when parent comes back",
       [](Object& p, Object& c, Recorder&) {
         c.SetActive(false);
         p.SetActive(false);
         Calls().clear();
         p.SetActive(true);
       },
       {"p.OnEnable"}},
      {"disabled behaviour gets no OnEnable",
       [](Object& p, Object&, Recorder& r) {
         r.SetEnabled(false);
         p.SetActive(false);
         Calls().clear();
         p.SetActive(true);
       },
       {"p.OnEnable"}},
      {"SetEnabled toggles OnDisable and OnEnable",
       [](Object&, Object&, Recorder& r) {
         r.SetEnabled(false);
         r.SetEnabled(true);
       },
       {"c.OnDisable", "c.OnEnable"}},
  };
  for (const Case& c : cases) {
    World w;
    w.Scenes().CreateScene("S");
    Object* p = w.CreateObject("p");
    p->AddComponent<Recorder>()->label = "p";
    Object* ch = w.CreateObject("c", p);
    auto* rec = ch->AddComponent<Recorder>();
    rec->label = "c";
    Calls().clear();
    c.act(*p, *ch, *rec);
    EXPECT_EQ(Calls(), c.expected) << c.name;
  }
}

TEST_F(LifecycleTest, AwakeRunsOnFirstActivationOnly) {
  Object* o = world.CreateObject("a");
  // Deactivated before the component is added, so that neither Awake nor OnEnable can run until
  // the object is switched on.
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  EXPECT_EQ(Take(), (Strings{"r.Awake", "r.OnEnable"}));
  (void)r;
}

TEST_F(LifecycleTest, StartWaitsUntilEnabled) {
  Recorder* r = Make("a");
  // Disabled before the first frame, while Start is still pending.
  r->SetEnabled(false);
  world.Step();
  Take();
  world.Step();
  EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "a.Start") == Calls().end());
  r->SetEnabled(true);
  Take();
  world.Step();
  auto calls = Take();
  // The two frames spent disabled must neither use up Start nor queue it twice.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 1);
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndRefsReadNullAtOnce) {
  Recorder* parent = Make("p");
  Recorder* child = Make("c", &parent->GetObject());
  world.Step();
  // Taken while both objects are alive. The child is never destroyed by name; its reference must
  // go null because its parent is destroyed.
  Ref<Object> po(&parent->GetObject());
  Ref<Recorder> cr(child);
  Take();

  Object* k = world.CreateObject("k");
  k->AddComponent<Killer>()->victim = &parent->GetObject();
  world.Step();  // Killer starts and destroys during Update
  EXPECT_FALSE(po);
  EXPECT_FALSE(cr);
  // Only the last four entries are compared, which is the teardown: the parent's two hooks first,
  // then the child's.
  auto calls = Take();
  // Parent and child still ran LateUpdate in the destroying frame, then were torn down.
  const Strings tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (Strings{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(world.Find("p"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  Recorder* r = Make("a");
  Ref<Recorder> ref(r);
  // Half a second is 30 frames at 60 per second: after 20 the object still exists, after 40 it is
  // gone.
  world.Destroy(&r->GetObject(), 0.5f);
  world.RunFrames(20);  // a third of a second
  EXPECT_TRUE(ref);
  world.RunFrames(20);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, PauseReachesActiveBehaviours) {
  Make("a");
  Recorder* off = Make("b");
  // The disabled b must get neither Pause nor Resume, though its object is active.
  off->SetEnabled(false);
  Take();
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(false);
  EXPECT_EQ(Take(), (Strings{"a.Pause", "a.Resume"}));
}

TEST_F(LifecycleTest, BehaviourEnabledDuringUpdateStartsNextFrame) {
  Recorder* r = Make("t");
  r->SetEnabled(false);
  world.CreateObject("e")->AddComponent<Enabler>()->target = r;
  Take();
  world.Step();
  EXPECT_EQ(Take(), (Strings{"t.OnEnable"}));
  world.Step();
  EXPECT_EQ(Take(), (Strings{"t.Start", "t.FixedUpdate", "t.Update", "t.LateUpdate"}));
}

}  // namespace

namespace {

// Asks for its own object's destruction while that object is still running Awake, so freeing it on
// the spot would pull it out from under the caller.
struct SelfDestroyer : engine::Behaviour {
  ORVANE_COMPONENT(SelfDestroyer)
 public:
  void Awake() override { engine::Destroy(&GetObject()); }
};

TEST_F(LifecycleTest, DestroyFromAwakeOutsideAFrameWaitsForTheHookToReturn) {
  Object* o = world.CreateObject("doomed");
  Ref<Object> ref(o);
  o->AddComponent<Recorder>()->label = "d";
  // Awake runs inside this call. No frame is in progress to finish the destruction later, so the
  // object is already gone when the call returns, and o must not be used after it.
  o->AddComponent<SelfDestroyer>();
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.Find("doomed"), nullptr);
  // A scene whose objects destroy themselves while it wakes loads without touching freed memory.
  std::unique_ptr<Object> tmpl = std::make_unique<Object>("T");
  // The template is still being built after SelfDestroyer is added, so the test relies on Awake
  // waiting until a copy enters the world.
  tmpl->AddComponent<Recorder>();
  tmpl->AddComponent<SelfDestroyer>();
  tmpl->AddChild(std::make_unique<Object>("child"))->AddComponent<Recorder>();
  // Awake runs on the copy while the instantiation is under way, and the destruction takes the
  // child along with its parent.
  world.Instantiate(*tmpl);
  EXPECT_EQ(world.Find("T"), nullptr);
}

}  // namespace
