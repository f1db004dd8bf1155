// Fitting colliders to mesh and collider boxes.
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/utils/ColliderExtensions.h"

namespace {

using engine::Bounds;
using KobResources::KobUtils::ColliderExtensions;

struct Autosize : ::testing::Test {
  engine::EngineWorld world;
  engine::Object* Make(glm::vec3 position) {
    engine::Object* o = world.CreateObject("Thing");
    o->GetTransform().SetPosition(position);
    return o;
  }
};

TEST_F(Autosize, BoxOverAMeshSpanningZeroToFour) {
  engine::Object* o = Make({1.0f, 0.0f, 0.0f});
  auto* box = o->AddComponent<engine::BoxCollider>();
  engine::Object* mesh = world.CreateObject("Mesh", o);
  mesh->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
  mesh->GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f});
  mesh->AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Cube;
  ColliderExtensions::AutosizeColliderOnlyMeshes(*box);
  EXPECT_EQ(box->center, glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(box->size, glm::vec3(4.0f, 1.0f, 1.0f));
  EXPECT_TRUE(box->Body()) << "the body was rebuilt at the new size";
}

TEST_F(Autosize, ShapesTakeTheirSizesFromTheUnion) {
  const std::vector<Bounds> boxes = {Bounds::FromCenterSize({0, 0, 0}, {2, 4, 1}),
                                     Bounds::FromCenterSize({0, 1, 0}, {1, 1, 1})};
  auto* sphere = Make({0, 0, 0})->AddComponent<engine::SphereCollider>();
  ColliderExtensions::AutosizeColliderToBounds(*sphere, &boxes);
  EXPECT_FLOAT_EQ(sphere->radius, 2.0f);
  auto* capsule = Make({0, 0, 0})->AddComponent<engine::CapsuleCollider>();
  ColliderExtensions::AutosizeColliderToBounds(*capsule, &boxes);
  EXPECT_FLOAT_EQ(capsule->height, 4.0f);
  EXPECT_FLOAT_EQ(capsule->radius, 1.0f);
  ColliderExtensions::AutosizeColliderToBounds(*capsule, nullptr);
  const std::vector<Bounds> none;
  ColliderExtensions::AutosizeColliderToBounds(*capsule, &none);
  EXPECT_FLOAT_EQ(capsule->height, 4.0f) << "a missing or empty list changes nothing";
}

TEST_F(Autosize, WithoutRenderersTheColliderKeepsItsOwnExtentOrCollapses) {
  engine::Object* o = Make({3.0f, 0.0f, 0.0f});
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize({2.0f, 2.0f, 2.0f});
  ColliderExtensions::AutosizeCollider(*box);
  EXPECT_EQ(box->size, glm::vec3(2.0f));
  EXPECT_EQ(box->center, glm::vec3(0.0f));
  ColliderExtensions::AutosizeColliderOnlyColliders(*box);
  EXPECT_EQ(box->size, glm::vec3(2.0f)) << "no other collider: unchanged";
  ColliderExtensions::AutosizeColliderOnlyMeshes(*box);
  EXPECT_EQ(box->size, glm::vec3(0.0f));
  EXPECT_EQ(box->center, glm::vec3(-3.0f, 0.0f, 0.0f)) << "the zero box at the world origin";
  EXPECT_FALSE(box->Body()) << "a zero size makes no body";
}

TEST_F(Autosize, ChildCollidersOnlyAndScaledParent) {
  engine::Object* o = Make({0, 0, 0});
  o->GetTransform().SetLocalScale(glm::vec3(2.0f));
  auto* outer = o->AddComponent<engine::BoxCollider>();
  engine::Object* child = world.CreateObject("Child", o);
  child->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  child->AddComponent<engine::SphereCollider>()->radius = 0.5f;  // world radius 1 at x = 2
  ColliderExtensions::AutosizeColliderOnlyColliders(*outer);
  EXPECT_EQ(outer->center, glm::vec3(1.0f, 0.0f, 0.0f)) << "local: world offset 2 over scale 2";
  EXPECT_EQ(outer->size, glm::vec3(1.0f)) << "local: world size 2 over scale 2";
}

}  // namespace
