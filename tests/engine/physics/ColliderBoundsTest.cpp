// A collider's world bounds follow the same scale rules as its physics body: a probe just inside
// a face of the bounds touches the body, one just outside does not.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ComponentScene.h"

namespace {

using namespace physics_test;
using engine::Bounds;
using engine::Collider;

constexpr float kProbe = 0.01f;

void ExpectBounds(const Bounds& b, glm::vec3 min, glm::vec3 max) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.min[i], min[i], 1e-4f) << "min axis " << i;
    EXPECT_NEAR(b.max[i], max[i], 1e-4f) << "max axis " << i;
  }
}

// Touches at the centre of the +x face, just inside and just outside.
void ExpectBodyFillsTheXFace(ComponentScene& s, const Bounds& b) {
  const glm::vec3 face(b.max.x, b.Center().y, b.Center().z);
  std::vector<Collider*> found;
  EXPECT_EQ(s.Physics().OverlapSphere(face - glm::vec3(0.05f, 0, 0), kProbe, ~0u, true, found), 1);
  EXPECT_EQ(s.Physics().OverlapSphere(face + glm::vec3(0.05f, 0, 0), kProbe, ~0u, true, found), 0);
}

TEST(ColliderBounds, ScaledSphereTakesTheLargestAxis) {
  ComponentScene s;
  auto* sphere = s.Make<engine::SphereCollider>("Ball", {10.0f, 0.0f, 0.0f});
  sphere->center = {0.0f, 1.0f, 0.0f};
  sphere->GetObject().GetTransform().SetLocalScale({1.0f, 3.0f, -2.0f});
  s.On(sphere);
  s.StepOnce();
  const Bounds b = sphere->WorldBounds();
  ExpectBounds(b, {8.5f, 1.5f, -1.5f}, {11.5f, 4.5f, 1.5f});
  ExpectBodyFillsTheXFace(s, b);
}

TEST(ColliderBounds, TurnedCapsuleScalesRadiusByXZAndHeightByY) {
  // Radius 0.5 x 2 = 1, height 2 x 3 = 6, lying along world x after a quarter turn about z.
  ComponentScene s;
  auto* capsule = s.Make<engine::CapsuleCollider>("Pill", {0.0f, 0.0f, 0.0f});
  engine::Transform& t = capsule->GetObject().GetTransform();
  t.SetLocalScale({2.0f, 3.0f, 1.0f});
  t.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  s.On(capsule);
  s.StepOnce();
  const Bounds b = capsule->WorldBounds();
  ExpectBounds(b, {-3.0f, -1.0f, -1.0f}, {3.0f, 1.0f, 1.0f});
  ExpectBodyFillsTheXFace(s, b);
}

}  // namespace
