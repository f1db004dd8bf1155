// A Ref converts to a Ref of a base type by itself; the other way goes through RefCast, which
// checks the target's type.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

using engine::Ref;
using engine::RefCast;

namespace {

struct Wheel : engine::Behaviour {
  ORVANE_COMPONENT(Wheel)
};
struct DriveWheel : Wheel {
  ORVANE_COMPONENT(DriveWheel)
};

static_assert(std::is_convertible_v<Ref<DriveWheel>, Ref<Wheel>>, "an upcast is implicit");
static_assert(std::is_convertible_v<Ref<DriveWheel>, Ref<engine::Component>>);
static_assert(!std::is_constructible_v<Ref<DriveWheel>, Ref<Wheel>>, "a downcast does not compile");
static_assert(!std::is_constructible_v<Ref<engine::Object>, Ref<Wheel>>, "nor does a cast across");

TEST(RefTest, RefCastGivesTheTargetOnlyWhenItIsOfTheAskedType) {
  engine::World world;
  world.Scenes().CreateScene("Main");
  engine::Object* o = world.CreateObject("axle");
  Ref<Wheel> plain(o->AddComponent<Wheel>());
  Ref<Wheel> drive(o->AddComponent<DriveWheel>());
  EXPECT_EQ(RefCast<DriveWheel>(drive).Get(), drive.Get());
  EXPECT_FALSE(RefCast<DriveWheel>(plain));
  EXPECT_FALSE(RefCast<DriveWheel>(Ref<Wheel>()));
  Ref<DriveWheel> kept = RefCast<DriveWheel>(drive);
  world.DestroyImmediate(o);
  EXPECT_FALSE(kept) << "a cast Ref follows its target like any other";
}

}  // namespace
