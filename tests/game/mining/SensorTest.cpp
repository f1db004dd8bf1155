// Sensor debounce and Interactable filtering over real trigger volumes.
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/mining/Sensor.h"
#include "game/spine/Interactable.h"

namespace {

using engine::SphereCollider;
using Orvane::Interactable;
using Orvane::Sensor;

// A trigger sphere at the origin carrying behaviour T, and a kinematic ball that can be moved in
// and out. Frames are stepped by hand so a frame may hold one physics step or none.
template <class T>
struct Volume {
  // Tests read this log through Take; derived fixtures append one word and a space per event, so a
  // string such as "enter stay exit " checks both order and count.
  engine::EngineWorld world;
  T* behaviour = nullptr;
  SphereCollider* zone = nullptr;
  engine::Object* ball = nullptr;
  std::string log;

  Volume() {
    // Fields are set while the objects are off: a collider builds its body when switched on.
    engine::Object* o = world.CreateObject("Zone");
    o->SetActive(false);
    zone = o->AddComponent<SphereCollider>();
    zone->isTrigger = true;
    behaviour = o->AddComponent<T>();
    o->SetActive(true);
    ball = world.CreateObject("Ball");
    ball->SetActive(false);
    ball->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    ball->AddComponent<SphereCollider>()->radius = 0.2f;
    ball->AddComponent<engine::Rigidbody>()->isKinematic = true;
    ball->SetActive(true);
  }
  // Moves only the transform, between the centre of the zone and 5 units away. The trigger notices
  // the move when a physics step next runs.
  void Inside(bool in) { ball->GetTransform().SetPosition({in ? 0.0f : 5.0f, 0.0f, 0.0f}); }
  // A frame exactly one fixed step long gives physics the time for one step.
  void FrameWithStep() { world.Step(world.Clock().fixedDeltaTime); }
  // A zero-length frame adds no time, so behaviours update but physics does not step.
  void FrameWithoutStep() { world.Step(0.0f); }
  // Returns the events since the last call and empties the log, so each expectation covers only
  // its own stretch of frames.
  std::string Take() { return std::exchange(log, {}); }
};

// The base constructor has already created the behaviour, so the handlers can be added here,
// before any frame runs.
struct SensorVolume : Volume<Sensor> {
  SensorVolume() {
    behaviour->OnSensorStartDetecting.Add([this] { log += "start "; });
    behaviour->OnSensorStopDetecting.Add([this] { log += "stop "; });
  }
};

TEST(SensorDebounce, OncePerOccupiedStretch) {
  SensorVolume v;
  v.FrameWithStep();
  EXPECT_EQ(v.Take(), "");
  v.Inside(true);
  v.FrameWithStep();
  EXPECT_EQ(v.Take(), "start ");
  EXPECT_TRUE(v.behaviour->IsActive);
  // The ball stays inside for five more steps, so a sensor that reported each contact would fill
  // the log here.
  for (int i = 0; i < 5; ++i) v.FrameWithStep();
  EXPECT_EQ(v.Take(), "") << "an occupied volume reports its start once";
  v.Inside(false);
  v.FrameWithStep();
  EXPECT_EQ(v.Take(), "stop ");
  v.Inside(true);
  v.FrameWithStep();
  EXPECT_EQ(v.Take(), "start ") << "a new stretch after an empty frame starts again";
}

// A frame with no step brings no trigger contacts, even with the ball inside. A sensor that took
// this for an empty volume would raise a false stop, so the state may change only after a step has
// measured it.
TEST(SensorDebounce, FrameWithoutPhysicsStepKeepsTheState) {
  SensorVolume v;
  v.Inside(true);
  v.FrameWithStep();
  // Drops the "start " of the entry, so the next check sees only what the frames without a step
  // raise.
  v.Take();
  v.Inside(false);  // nothing measures this until a step runs
  v.FrameWithoutStep();
  v.FrameWithoutStep();
  EXPECT_EQ(v.Take(), "");
  EXPECT_TRUE(v.behaviour->IsActive);
  v.FrameWithStep();
  EXPECT_EQ(v.Take(), "stop ");
}

TEST(SensorDebounce, RadiusReadsTheSphereOnly) {
  SensorVolume v;
  v.zone->SetRadius(1.5f);
  EXPECT_FLOAT_EQ(v.behaviour->Radius(), 1.5f);
  engine::Object* boxed = v.world.CreateObject("Boxed");
  boxed->AddComponent<engine::BoxCollider>()->isTrigger = true;
  // With a box as the only collider there is no sphere to read, and the radius is 0.
  EXPECT_FLOAT_EQ(boxed->AddComponent<Sensor>()->Radius(), 0.0f);
}

struct InteractableVolume : Volume<Interactable> {
  InteractableVolume() {
    behaviour->OnPlayerEnter.Add([this] { log += "enter "; });
    behaviour->OnPlayerStay.Add([this] { log += "stay "; });
    behaviour->OnPlayerExit.Add([this] { log += "exit "; });
  }
};

TEST(InteractableEvents, OnlyThePlayerTagCountsAndInactiveIsSilent) {
  InteractableVolume v;
  v.Inside(true);
  v.FrameWithStep();
  EXPECT_EQ(v.Take(), "") << "an untagged ball is ignored";
  // The ball leaves before it is tagged, so the tagged visit begins with a real entry rather than
  // a tag change inside the volume.
  v.Inside(false);
  v.FrameWithStep();
  v.ball->SetTag("Player");
  v.Inside(true);
  v.FrameWithStep();
  v.FrameWithStep();
  v.Inside(false);
  v.FrameWithStep();
  // One event per stepped frame: entry on the first, stay on the second, exit once the ball is
  // out.
  EXPECT_EQ(v.Take(), "enter stay exit ");
  // The ball keeps its Player tag, so the flag alone accounts for the silence that follows.
  v.behaviour->IsActive = false;
  v.Inside(true);
  v.FrameWithStep();
  v.FrameWithStep();
  v.Inside(false);
  v.FrameWithStep();
  EXPECT_EQ(v.Take(), "") << "an inactive interactable raises nothing, even for the player";
}

// With a sphere, SetRadius writes through to the collider. With a box, the value is kept and
// Radius returns it, 4 here, while the box keeps its size of 1.
TEST(InteractableEvents, RadiusReachesASphereButNotABox) {
  InteractableVolume v;
  v.behaviour->SetRadius(2.5f);
  EXPECT_FLOAT_EQ(v.zone->radius, 2.5f);
  engine::Object* boxed = v.world.CreateObject("Boxed");
  auto* box = boxed->AddComponent<engine::BoxCollider>();
  auto* i = boxed->AddComponent<Interactable>();
  i->SetRadius(4.0f);
  EXPECT_FLOAT_EQ(i->Radius(), 4.0f);
  EXPECT_EQ(box->size, glm::vec3(1.0f));
}

}  // namespace
