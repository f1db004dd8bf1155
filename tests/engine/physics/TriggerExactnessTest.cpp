// Trigger overlap must follow the true shapes: a touch at a corner counts, a hair's gap does not.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestBodies.h"

namespace {

using namespace physics_test;
using engine::PhysicsWorld;
using engine::ShapeKind;

// One row of the table below. The gap between the shapes comes purely from otherPosition, since
// the trigger sits at the origin and neither shape is rotated.
struct ExactCase {
  const char* name;
  ShapeDesc trigger;  // static, at the origin
  ShapeDesc other;    // kinematic
  glm::vec3 otherPosition;
  bool touches;
};

// Unit length, so 0.5f * kDiagonal moves exactly one ball or cap radius away from the corner.
// There the corner itself is the closest point of the box.
const glm::vec3 kDiagonal = glm::normalize(glm::vec3(1.0f));
const glm::vec3 kCorner(1.0f);             // corner of the 2 m trigger box
const glm::vec3 kCapUp(0.0f, 0.5f, 0.0f);  // capsule centre above its lower cap centre (r 0.5, h 2)

const ShapeDesc kBox2 = ShapeDesc::Box(glm::vec3(2.0f));
const ShapeDesc kCapsule = ShapeDesc::Capsule(0.5f, 2.0f);
const ShapeDesc kBall = ShapeDesc::Sphere(0.5f);

// Rows come in pairs around the touching distance, with 0.01 between a touch and a miss. A capsule
// standing on the sphere touches at y = 2, sphere radius 1 plus half height 1. For the trigger
// capsule the box centre is at 1 + 0.3536 on x and z, which leaves the box's vertical edge
// sqrt(0.3536² + 0.3536²) = 0.5 from the capsule axis, its radius.
const ExactCase kCases[] = {
    {"CapsuleOnBoxCorner", kBox2, kCapsule, kCorner + 0.5f * kDiagonal + kCapUp, true},
    {"CapsuleHairFromBoxCorner", kBox2, kCapsule, kCorner + 0.51f * kDiagonal + kCapUp, false},
    {"CapsuleIntoBoxCorner", kBox2, kCapsule, kCorner + 0.49f * kDiagonal + kCapUp, true},
    {"CapsuleSideOnBoxFace", kBox2, kCapsule, {1.5f, 0.0f, 0.0f}, true},
    {"CapsuleSideHairFromBoxFace", kBox2, kCapsule, {1.51f, 0.0f, 0.0f}, false},
    {"SphereOnBoxFace", kBox2, kBall, {1.5f, 0.0f, 0.0f}, true},
    {"SphereHairFromBoxFace", kBox2, kBall, {0.0f, 0.0f, -1.51f}, false},
    {"SphereOnBoxCorner", kBox2, kBall, kCorner + 0.5f * kDiagonal, true},
    {"SphereHairFromBoxCorner", kBox2, kBall, kCorner + 0.51f * kDiagonal, false},
    {"SphereDeepInsideBox", kBox2, kBall, {0.1f, 0.0f, 0.0f}, true},
    {"CapsuleJustInsideSphere", ShapeDesc::Sphere(1.0f), kCapsule, {1.49f, 0.0f, 0.0f}, true},
    {"CapsuleJustOutsideSphere", ShapeDesc::Sphere(1.0f), kCapsule, {1.51f, 0.0f, 0.0f}, false},
    {"CapsuleCapOnSphere", ShapeDesc::Sphere(1.0f), kCapsule, {0.0f, 2.0f, 0.0f}, true},
    {"CapsuleCapHairFromSphere", ShapeDesc::Sphere(1.0f), kCapsule, {0.0f, 2.01f, 0.0f}, false},
    {"BoxOnBoxFace", kBox2, ShapeDesc::Box(glm::vec3(1.0f)), {1.5f, 0.3f, 0.0f}, true},
    {"BoxHairFromBoxFace", kBox2, ShapeDesc::Box(glm::vec3(1.0f)), {1.51f, 0.3f, 0.0f}, false},
    {"TriggerCapsuleOnBoxEdge",
     kCapsule,
     kBox2,
     {1.0f + 0.5f * std::sqrt(0.5f), 0.0f, 1.0f + 0.5f * std::sqrt(0.5f)},
     true},
    {"TriggerCapsuleHairFromBoxEdge",
     kCapsule,
     kBox2,
     {1.0f + 0.51f * std::sqrt(0.5f), 0.0f, 1.0f + 0.51f * std::sqrt(0.5f)},
     false},
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class TriggerExactness : public testing::TestWithParam<ExactCase> {};

TEST_P(TriggerExactness, EntersOnlyWhenShapesTouch) {
  const ExactCase& c = GetParam();
  PhysicsWorld world;
  ASSERT_TRUE(world.Create(Trigger(c.trigger, Motion::Static, glm::vec3(0.0f), 1)));
  ASSERT_TRUE(world.Create(Body(c.other, Motion::Kinematic, c.otherPosition, 2)));
  world.Step(kStep);
  EXPECT_EQ(Events(world), c.touches ? "E1:2" : "");
  // The second step moves nothing, so a touching pair must change from entering (E) to staying
  // (S), and a separated pair must still report nothing.
  world.Step(kStep);
  EXPECT_EQ(Events(world), c.touches ? "S1:2" : "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerExactness, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerExactness, RotatedBoxCornerTouchesSphereTrigger) {
  // A cube turned 45 degrees about Y reaches sqrt(0.5) from its centre along X.
  PhysicsWorld world;
  world.Create(Trigger(ShapeDesc::Sphere(1.0f), Motion::Static, glm::vec3(0.0f), 1));
  // The vertical edge of the turned cube points at the sphere: the centre at 1.7071 minus the
  // reach of 0.7071 puts it at x = 1, on the surface of the unit sphere.
  BodyDesc cube = Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Kinematic, {1.0f + std::sqrt(0.5f), 0.0f, 0.0f}, 2);
  cube.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const engine::BodyId id = world.Create(cube);
  world.Step(kStep);
  EXPECT_EQ(Events(world), "E1:2");
  // Moves the cube 0.01 further out with the same rotation, so the gap along X is the sole change
  // and the pair has to report its exit.
  world.SetPose(id, {1.01f + std::sqrt(0.5f), 0.0f, 0.0f}, cube.rotation);
  world.Step(kStep);
  EXPECT_EQ(Events(world), "X1:2");
}

}  // namespace
