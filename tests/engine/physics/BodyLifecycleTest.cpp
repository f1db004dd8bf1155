// Creating bodies from descriptions, refusing bad ones, and handles that go stale.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsTestBodies.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/ShapeCache.h"

namespace {

using namespace physics_test;
using engine::BodyId;
using engine::PhysicsWorld;

// Ordered comparisons with NaN are false, so a check written as "size <= 0" lets it through. The
// cases using it demand a test that catches it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One way to spoil a valid description. The function pointer accepts lambdas without captures,
// which keeps the table a plain constant array.
struct BadCase {
  const char* name;
  void (*spoil)(BodyDesc&);
  const char* mentions;  // part of the error text
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Each row breaks one thing, and its text must name the field at fault. Shape fields carry the
// index of the shape, so a bad second shape has to be reported as shapes[1].
const BadCase kBadCases[] = {
    {"NoShapes", [](BodyDesc& d) { d.shapes.clear(); }, "at least one shape"},
    {"FlatBox", [](BodyDesc& d) { d.shapes[0].size.y = 0.0f; }, "shapes[0].size.y"},
    {"NegativeRadius", [](BodyDesc& d) { d.shapes = {ShapeDesc::Sphere(-1.0f)}; }, "shapes[0].radius"},
    {"NaNCapsuleHeight", [](BodyDesc& d) { d.shapes = {ShapeDesc::Capsule(0.5f, kNaN)}; }, "shapes[0].height"},
    {"SecondShapeBad",
     [](BodyDesc& d) {
       // The first shape stays valid, so the error can come only from the second one's centre.
       d.shapes.push_back(ShapeDesc::Box(glm::vec3(1.0f), {0.0f, kNaN, 0.0f}));
     },
     "shapes[1].center.y"},
    {"NaNPosition", [](BodyDesc& d) { d.position.z = kNaN; }, "position.z"},
    {"ZeroRotation", [](BodyDesc& d) { d.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f); }, "rotation"},
    {"ZeroScale", [](BodyDesc& d) { d.scale.x = 0.0f; }, "scale.x"},
    {"InfiniteScale", [](BodyDesc& d) { d.scale.y = std::numeric_limits<float>::infinity(); }, "scale.y"},
    {"LayerTooHigh", [](BodyDesc& d) { d.layer = 32; }, "layer"},
    {"NegativeLayer", [](BodyDesc& d) { d.layer = -1; }, "layer"},
    {"MasslessDynamic", [](BodyDesc& d) { d.mass = 0.0f; }, "mass"},
    {"NegativeDamping", [](BodyDesc& d) { d.linearDamping = -1.0f; }, "linearDamping"},
};

class BadDescription : public testing::TestWithParam<BadCase> {};

TEST_P(BadDescription, IsRefusedWithAReason) {
  PhysicsWorld world;
  // This description is valid until the case spoils it, so the refusal is due to that one change.
  BodyDesc desc = Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Dynamic, glm::vec3(0.0f));
  GetParam().spoil(desc);
  std::string error;
  EXPECT_FALSE(world.Create(desc, &error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
  // A refusal must leave nothing behind, not even a partly built body.
  EXPECT_EQ(world.BodyCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fields, BadDescription, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BodyLifecycle, RefusalWithoutErrorStringIsLogged) {
  PhysicsWorld world;
  BodyDesc desc = Body(ShapeDesc::Sphere(0.0f), Motion::Static, glm::vec3(0.0f), 42);
  // The log counters are shared between tests, so they are cleared just before the call that is
  // measured.
  engine::Log::ResetCounts();
  // With no string to receive the reason, the refusal must go to the log as exactly one error.
  EXPECT_FALSE(world.Create(desc));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

TEST(BodyLifecycle, StaleIdsReadAsNull) {
  PhysicsWorld world;
  const BodyId first = world.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {1.0f, 2.0f, 3.0f}, 7));
  world.Destroy(first);
  const BodyId second = world.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {4.0f, 5.0f, 6.0f}, 8));
  EXPECT_EQ(second.index, first.index);  // the slot is reused ...
  EXPECT_FALSE(world.IsValid(first));    // ... but the old id does not name the newcomer
  EXPECT_EQ(world.UserId(first), 0u);
  // Both calls go through the stale id and must do nothing. If only the index were checked, the
  // second body would be moved to the origin and then destroyed, which the checks below would
  // catch.
  world.SetPose(first, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  world.Destroy(first);
  EXPECT_TRUE(world.IsValid(second));
  EXPECT_EQ(PositionOf(world, second), glm::vec3(4.0f, 5.0f, 6.0f));
  // A default id and one with an index far beyond the single slot in use must both be refused
  // without reading a slot.
  EXPECT_FALSE(world.IsValid(BodyId{}));
  EXPECT_FALSE(world.IsValid(BodyId{99, 1}));
}

TEST(BodyLifecycle, PoseRoundTrips) {
  PhysicsWorld world;
  const BodyId id = world.Create(Body(ShapeDesc::Capsule(0.5f, 2.0f), Motion::Kinematic, glm::vec3(0.0f)));
  const glm::quat turn = glm::angleAxis(1.0f, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f)));
  world.SetPose(id, {1.0f, 2.0f, 3.0f}, turn);
  EXPECT_EQ(PositionOf(world, id), glm::vec3(1.0f, 2.0f, 3.0f));
  // A quaternion and its negation describe the same rotation, so the absolute dot product is
  // compared with 1 rather than the components.
  EXPECT_NEAR(std::abs(glm::dot(RotationOf(world, id), turn)), 1.0f, 1e-6f);
}

TEST(ShapeCache, EqualShapesShareOneInstance) {
  engine::ShapeCache cache;
  const std::vector<ShapeDesc> block = {ShapeDesc::Box(glm::vec3(1.0f))};
  engine::ShapeCache::Entry* a = cache.Acquire(block, glm::vec3(1.0f));
  engine::ShapeCache::Entry* b = cache.Acquire(block, glm::vec3(1.0f));
  engine::ShapeCache::Entry* tall = cache.Acquire(block, {1.0f, 2.0f, 1.0f});
  // A negative scale mirrors the box onto itself, so it must share the entry made for scale 1.
  // Only the tall box needs a second one.
  engine::ShapeCache::Entry* mirrored = cache.Acquire(block, {-1.0f, 1.0f, 1.0f});
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, mirrored);
  EXPECT_NE(a, tall);
  EXPECT_EQ(cache.Count(), 2u);
  // The shared entry was acquired three times, through a, b and mirrored. It must outlive the
  // first release and disappear after the third, leaving the tall box alone in the cache.
  cache.Release(a);
  EXPECT_EQ(cache.Count(), 2u);
  cache.Release(b);
  cache.Release(mirrored);
  EXPECT_EQ(cache.Count(), 1u);
  cache.Release(tall);
  EXPECT_EQ(cache.Count(), 0u);
}

TEST(ShapeCache, OffsetOrSeveralShapesMakeACompound) {
  engine::ShapeCache cache;
  engine::ShapeCache::Entry* plain = cache.Acquire({ShapeDesc::Sphere(0.5f)}, glm::vec3(1.0f));
  // The offset of one unit can't be stored in the sphere itself, so a compound is needed to hold
  // it, even for a single shape.
  engine::ShapeCache::Entry* offset = cache.Acquire({ShapeDesc::Sphere(0.5f, {0.0f, 1.0f, 0.0f})}, glm::vec3(1.0f));
  EXPECT_FALSE(engine::ShapeCache::Shape(plain)->isCompound());
  EXPECT_TRUE(engine::ShapeCache::Shape(offset)->isCompound());
  cache.Release(plain);
  cache.Release(offset);
}

}  // namespace
