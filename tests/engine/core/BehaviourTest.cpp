// A behaviour's event connections follow its life: Listen's while it is switched on, ListenForLife's
// until it is destroyed, dropped by the world with no disconnect written by the behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::Event;
using engine::Object;
using engine::World;

namespace {

using Strings = std::vector<std::string>;

// A process-wide event, as the game's static events are: it outlives every object and world.
Event<int>& Ping() {
  static Event<int> ping;
  return ping;
}
Strings& Heard() {
  static Strings heard;
  return heard;
}

// Records what it hears; `during` runs inside its handler, after the record.
struct Hearer : engine::Behaviour {
  std::string label = "h";
  std::function<void(Hearer&)> during;
  void Hear(int v) {
    Heard().push_back(label + ":" + std::to_string(v));
    if (!during) return;
    auto act = during;  // the action may free this behaviour, `during` with it
    act(*this);
  }
};

struct OnListener : Hearer {
  ORVANE_COMPONENT(OnListener)
 public:
  void OnEnable() override {
    Listen(Ping(), [this](int v) { Hear(v); });
  }
};

struct LifeListener : Hearer {
  ORVANE_COMPONENT(LifeListener)
 public:
  void Awake() override {
    ListenForLife(Ping(), [this](int v) { Hear(v); });
  }
};

// Raises the event it listens to from its own OnDestroy: by then its connections are dropped.
struct LastWord : Hearer {
  ORVANE_COMPONENT(LastWord)
 public:
  void Awake() override {
    ListenForLife(Ping(), [this](int v) { Hear(v); });
  }
  void OnDestroy() override { Ping().Raise(9); }
};

struct AwakeListener : Hearer {
  ORVANE_COMPONENT(AwakeListener)
 public:
  void Awake() override {
    Listen(Ping(), [this](int v) { Hear(v); });
  }
};

struct Raiser : engine::Behaviour {
  ORVANE_COMPONENT(Raiser)
 public:
  void Update() override { Ping().Raise(7); }
};

struct BehaviourTest : ::testing::Test {
  World world;
  void SetUp() override {
    world.Scenes().CreateScene("Main");
    Heard().clear();
  }
  void TearDown() override { Ping().Clear(); }
  template <class T>
  T* Make(const char* label, Object* parent = nullptr) {
    auto* b = world.CreateObject(label, parent)->AddComponent<T>();
    b->label = label;
    return b;
  }
  Strings Raise(int v) {
    Heard().clear();
    Ping().Raise(v);
    return Heard();
  }
};

// Each way a behaviour goes off and comes back; a pooled object is the object switched off and on.
struct OffAndOn {
  const char* name;
  std::function<void(Hearer&)> off, on;
};
const std::vector<OffAndOn> kWays = {
    {"behaviour", [](Hearer& h) { h.SetEnabled(false); }, [](Hearer& h) { h.SetEnabled(true); }},
    {"pooled object", [](Hearer& h) { h.GetObject().SetActive(false); },
     [](Hearer& h) { h.GetObject().SetActive(true); }},
    {"parent", [](Hearer& h) { h.GetObject().Parent()->SetActive(false); },
     [](Hearer& h) { h.GetObject().Parent()->SetActive(true); }},
};

TEST_F(BehaviourTest, ListenHearsOnlyWhileSwitchedOnAndListensAgainWhenBackOn) {
  for (const OffAndOn& way : kWays) {
    SCOPED_TRACE(way.name);
    Object* parent = world.CreateObject("parent");
    OnListener* on = Make<OnListener>("on", parent);
    LifeListener* life = Make<LifeListener>("life", parent);
    EXPECT_EQ(Raise(1), (Strings{"on:1", "life:1"}));
    way.off(*on);
    way.off(*life);
    EXPECT_EQ(Raise(2), (Strings{"life:2"})) << "ListenForLife hears while switched off";
    for (int cycle = 0; cycle < 3; ++cycle) {
      way.on(*on);
      way.off(*on);
    }
    way.on(*on);
    way.on(*life);
    EXPECT_EQ(Raise(3), (Strings{"life:3", "on:3"})) << "once each, however often switched on";
    world.DestroyImmediate(parent);
    EXPECT_EQ(Raise(4), Strings{});
    EXPECT_EQ(Ping().Count(), 0u);
  }
}

TEST_F(BehaviourTest, DestroyingDropsEveryConnectionAtTheEndOfTheFrame) {
  LifeListener* life = Make<LifeListener>("life");
  OnListener* on = Make<OnListener>("on");
  LifeListener* component = Make<LifeListener>("component");
  world.Step();
  on->during = [&](Hearer&) {
    world.Destroy(&life->GetObject());
    world.Destroy(&on->GetObject());
    world.Destroy(component);
  };
  // Raised inside the frame, the destroyed still hear until the frame's end.
  Object* raiser = world.CreateObject("raiser");
  raiser->AddComponent<Raiser>();
  Heard().clear();
  world.Step();
  EXPECT_EQ(Heard(), (Strings{"life:7", "on:7", "component:7"}));
  raiser->SetActive(false);
  EXPECT_EQ(Raise(8), Strings{});
  EXPECT_EQ(Ping().Count(), 0u);
}

TEST_F(BehaviourTest, ConnectionsAreDroppedBeforeOnDestroyRuns) {
  LastWord* object = Make<LastWord>("object");
  LastWord* component = Make<LastWord>("component");
  Make<LifeListener>("witness");
  world.Destroy(component);
  world.Destroy(&object->GetObject());
  EXPECT_EQ(Heard(), (Strings{"object:9", "witness:9", "witness:9"})) << "each hears the other's, not its own";
}

TEST_F(BehaviourTest, AHandlerThatSwitchesItsOwnBehaviourOffEndsItsListeningAfterThatRaise) {
  OnListener* self = Make<OnListener>("self");
  Make<OnListener>("after");
  // A second handler of the same behaviour, behind the first in the list.
  self->Listen(Ping(), [](int v) { Heard().push_back("self.second:" + std::to_string(v)); });
  self->during = [](Hearer& h) { h.SetEnabled(false); };
  // The raise began with every handler in its list: each still hears it once (the Event rule).
  EXPECT_EQ(Raise(1), (Strings{"self:1", "after:1", "self.second:1"}));
  EXPECT_EQ(Raise(2), (Strings{"after:2"}));
  self->during = nullptr;
  self->SetEnabled(true);
  EXPECT_EQ(Raise(3), (Strings{"after:3", "self:3"}));
}

TEST_F(BehaviourTest, ABehaviourFreedDuringARaiseIsNotCalledFromItsSnapshot) {
  // Outside a frame a destroy is carried out at once, so the handlers behind the destroying one
  // belong to freed behaviours: their entries are still in the raise's list, and must not run.
  LifeListener* killer = Make<LifeListener>("killer");
  LifeListener* life = Make<LifeListener>("life");
  OnListener* on = Make<OnListener>("on");
  LifeListener* self = Make<LifeListener>("self");
  killer->during = [&, life = engine::Ref<Object>(&life->GetObject()),
                    on = engine::Ref<Object>(&on->GetObject())](Hearer&) {
    world.Destroy(life.Get());
    world.DestroyImmediate(on.Get());
  };
  self->during = [&](Hearer& h) { world.DestroyImmediate(&h.GetObject()); };
  EXPECT_EQ(Raise(1), (Strings{"killer:1", "self:1"}));
  EXPECT_EQ(Raise(2), (Strings{"killer:2"}));
}

TEST_F(BehaviourTest, ListenWhileNotSwitchedOnSubscribesNothingAndSaysWhy) {
  const int errors = engine::Log::Count(engine::LogLevel::Error);
  Make<AwakeListener>("awake");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors + 1);
  EXPECT_EQ(Ping().Count(), 0u);
  EXPECT_EQ(Raise(1), Strings{});
}

TEST_F(BehaviourTest, AWorldsEndDropsItsBehavioursConnections) {
  {
    World inner;
    inner.Scenes().CreateScene("Inner");
    inner.CreateObject("life")->AddComponent<LifeListener>();
    Object* kept = inner.CreateObject("on");
    kept->AddComponent<OnListener>();
    inner.EndForExit();  // tears down, frees nothing
    EXPECT_EQ(Ping().Count(), 0u);
  }
  EXPECT_EQ(Raise(1), Strings{});
}

}  // namespace
