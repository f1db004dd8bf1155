// Fitting colliders to mesh and collider boxes.
#include <gtest/gtest.h>

#include <cmath>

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

// GoogleTest builds a new fixture for each test, so no object carries over between tests. Make
// places a root object by its world position and hands back a plain pointer; the world keeps the
// object.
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
  // SetPosition works in world space even though the mesh has a parent at x = 1. A unit cube
  // scaled to 4 and centred on x = 2 covers 0 to 4, and the collider's centre is that middle in
  // the parent's frame, 2 - 1 = 1.
  mesh->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
  mesh->GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f});
  mesh->AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Cube;
  ColliderExtensions::AutosizeColliderOnlyMeshes(*box);
  EXPECT_EQ(box->center, glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(box->size, glm::vec3(4.0f, 1.0f, 1.0f));
  EXPECT_TRUE(box->Body()) << "the body was rebuilt at the new size";
}

TEST_F(Autosize, ShapesTakeTheirSizesFromTheUnion) {
  // The second box covers 0.5 to 1.5 on y and so lies inside the first, which covers -2 to 2. The
  // union is therefore 2 by 4 by 1.
  const std::vector<Bounds> boxes = {Bounds::FromCenterSize({0, 0, 0}, {2, 4, 1}),
                                     Bounds::FromCenterSize({0, 1, 0}, {1, 1, 1})};
  auto* sphere = Make({0, 0, 0})->AddComponent<engine::SphereCollider>();
  ColliderExtensions::AutosizeColliderToBounds(*sphere, &boxes);
  // The sphere takes half the longest side of the union, 4 / 2.
  EXPECT_FLOAT_EQ(sphere->radius, 2.0f);
  auto* capsule = Make({0, 0, 0})->AddComponent<engine::CapsuleCollider>();
  ColliderExtensions::AutosizeColliderToBounds(*capsule, &boxes);
  EXPECT_FLOAT_EQ(capsule->height, 4.0f);
  // The height comes from y, and the radius is half of the wider horizontal side: x gives 2 / 2 =
  // 1, where z would give 0.5.
  EXPECT_FLOAT_EQ(capsule->radius, 1.0f);
  // The null and the empty list go to a capsule that is already fitted, so a reset to some default
  // height would show against the 4.
  ColliderExtensions::AutosizeColliderToBounds(*capsule, nullptr);
  const std::vector<Bounds> none;
  ColliderExtensions::AutosizeColliderToBounds(*capsule, &none);
  EXPECT_FLOAT_EQ(capsule->height, 4.0f) << "a missing or empty list changes nothing";
}

TEST_F(Autosize, WithoutRenderersTheColliderKeepsItsOwnExtentOrCollapses) {
  engine::Object* o = Make({3.0f, 0.0f, 0.0f});
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize({2.0f, 2.0f, 2.0f});
  // This variant counts the collider's own box, so with nothing else to fit it arrives back at the
  // size it began with.
  ColliderExtensions::AutosizeCollider(*box);
  EXPECT_EQ(box->size, glm::vec3(2.0f));
  EXPECT_EQ(box->center, glm::vec3(0.0f));
  ColliderExtensions::AutosizeColliderOnlyColliders(*box);
  EXPECT_EQ(box->size, glm::vec3(2.0f)) << "no other collider: unchanged";
  // This call has to come last, because it wipes out the size that the two calls before it must
  // preserve. With no mesh to measure, the fit is an empty box at the world origin, which is 0 - 3
  // = -3 on x in the object's frame.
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
  // The outer box takes no part in this fit. The result is the child's extent alone, which runs
  // from 0.5 to 1.5 on x in the parent's frame.
  ColliderExtensions::AutosizeColliderOnlyColliders(*outer);
  EXPECT_EQ(outer->center, glm::vec3(1.0f, 0.0f, 0.0f)) << "local: world offset 2 over scale 2";
  EXPECT_EQ(outer->size, glm::vec3(1.0f)) << "local: world size 2 over scale 2";
}

// A collider fits what the mesh shows in the object's own frame, whatever the object's yaw and
// scale: the mesh's box divided by the object's scale, at the mesh's place in that frame.
TEST_F(Autosize, TheColliderFitsTheMeshAtAnyRotationAndScale) {
  struct Case {
    const char* what;
    float yaw;                   // the object's, degrees about y
    glm::vec3 scale;             // the object's
    glm::vec3 meshAt, meshSize;  // the mesh child's local position and scale (a unit cube)
    float meshYaw;               // the mesh child's own local yaw
    glm::vec3 center, size;      // expected, in the object's frame
  };
  // Seen from the object's axes, the turned cube is as wide as the diagonal of its square face,
  // sqrt(1 + 1), on both x and z. Its height stays 1 because the turn is about y.
  const float turned = std::sqrt(2.0f);  // a unit cube yawed 45 degrees within the object
  // In the row yawed 90, the mesh's long side lies along world z, yet the expected size keeps the
  // 4 on x because it is given in the object's frame. On the object scaled (2, 1, 0.5) a 2x1x3
  // mesh measures 4 by 1 by 1.5 in the world, and dividing by the scale gives 2x1x3 again.
  const Case cases[] = {
      {"4x1x1 unturned", 0, {1, 1, 1}, {0, 0, 0}, {4, 1, 1}, 0, {0, 0, 0}, {4, 1, 1}},
      {"4x1x1 yawed 90", 90, {1, 1, 1}, {0, 0, 0}, {4, 1, 1}, 0, {0, 0, 0}, {4, 1, 1}},
      {"unit cube yawed 45", 45, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {1, 1, 1}},
      {"2x1x3 yawed 30, off centre", 30, {1, 1, 1}, {1, 0.5f, -2}, {2, 1, 3}, 0, {1, 0.5f, -2}, {2, 1, 3}},
      {"2x1x3 yawed 90 on a scaled object", 90, {2, 1, 0.5f}, {1, 0, 2}, {2, 1, 3}, 0, {1, 0, 2}, {2, 1, 3}},
      {"yawed 135 and scaled", 135, {3, 2, 1}, {0, 1, 0}, {1, 2, 4}, 0, {0, 1, 0}, {1, 2, 4}},
      {"a mesh turned within the object", 60, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 45, {0, 0, 0}, {turned, 1, turned}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The object stands away from the origin on all three axes, so a fit that forgot to subtract
    // its position would miss the expected centre.
    engine::Object* o = Make({3.0f, 1.0f, -2.0f});
    o->GetTransform().SetRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
    o->GetTransform().SetLocalScale(c.scale);
    auto* box = o->AddComponent<engine::BoxCollider>();
    engine::Object* mesh = world.CreateObject("Mesh", o);
    mesh->GetTransform().SetLocal(c.meshAt, glm::angleAxis(glm::radians(c.meshYaw), glm::vec3(0, 1, 0)), c.meshSize);
    mesh->AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Cube;
    for (int call = 0; call < 2; ++call) {  // a second fit changes nothing
      ColliderExtensions::AutosizeColliderOnlyMeshes(*box);
      for (int axis = 0; axis < 3; ++axis) {
        // Turning into the object's frame and back goes through sines and square roots, so these
        // values are compared with a tolerance, unlike the exact checks of the unrotated tests.
        EXPECT_NEAR(box->center[axis], c.center[axis], 1e-4f) << "centre, axis " << axis;
        EXPECT_NEAR(box->size[axis], c.size[axis], 1e-4f) << "size, axis " << axis;
      }
      // The collider already has the mesh's box here, so counting it as well should add nothing.
      // The next pass then has to reach the same numbers from whatever box this call leaves
      // behind.
      ColliderExtensions::AutosizeCollider(*box);  // the mesh and the collider's own box
    }
    // The cases share one world, so each removes its object at once and the next starts without
    // it.
    world.DestroyImmediate(o);
  }
}

}  // namespace
