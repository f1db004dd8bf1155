/*
 * Checks that a scene event runs its list of target and operation-name pairs in order, and that a
 * bad entry does not stop later ones. Operations and log counts are shared beyond the world, so
 * the test clears the former at its end and compares the latter by difference.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Door : Behaviour {
  ORVANE_COMPONENT(Door)
 public:
  int opened = 0;
  void Open() { ++opened; }
};

TEST(SceneEventTest, RunsBuiltInsAndNamedOperationsInOrderAndSkipsWhatIsMissing) {
  World world;
  world.Scenes().CreateScene("S");
  Operations::Register<Door>("Open", &Door::Open);
  Object* lamp = world.CreateObject("Lamp");
  Object* gone = world.CreateObject("Gone");
  Door* door = world.CreateObject("Door")->AddComponent<Door>();
  SceneEvent e;
  e.calls = {{Ref<Object>(lamp), "SetInactive"},
             {Ref<Object>(gone), "Destroy"},
             {Ref<Object>(&door->GetObject()), "Open"},
             {Ref<Object>(lamp), "Explode"},
             {Ref<Object>(&door->GetObject()), "Open"}};
  // Validation reports the unknown name without running anything, since door->opened is still
  // counted from zero below.
  EXPECT_NE(e.Validate().find("'Explode'"), std::string::npos);
  const int errors = Log::Count(LogLevel::Error);
  e.Invoke();
  EXPECT_FALSE(lamp->ActiveSelf());
  EXPECT_EQ(world.Find("Gone"), nullptr);
  EXPECT_EQ(door->opened, 2) << "a bad call does not stop the rest";
  // Only "Explode" logs an error; the second Invoke adds one more for it and none for the
  // destroyed target.
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  e.Invoke();  // the destroyed target is skipped silently
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 2);
  Operations::Clear();
}

}  // namespace
