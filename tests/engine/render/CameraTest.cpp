/*
 * Checks the camera component inside a small scene: conversions between world, screen, viewport
 * and rays, and the choice of the main camera. The fixture's render system supplies the screen
 * size and picks the main camera, so the tests change either the screen source or the state of
 * objects and then ask again. Points are sent out and back, which makes the conversions check one
 * another, while the axis test pins their absolute directions.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine {
namespace {

class CameraTest : public SceneFixture {};

// The label names the conversion that failed, since one loop runs several of them over the same
// point.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Where a ray meets the ground plane y = 0.
glm::vec3 OnGround(const Ray& ray) { return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y); }

TEST_F(CameraTest, WorldScreenWorldRoundTripsOnTheGroundAtTwoScreenSizes) {
  const glm::vec3 target(0, 0, 6);
  Camera* camera = MakeCamera({0, 8, -4}, &target);
  const glm::vec3 points[] = {{0, 0, 6}, {3, 0, 4}, {-4, 0, 10}, {1.5f, 0, 2}};
  for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
    // The source is replaced while the camera already exists, so its conversions must follow the
    // new size and aspect and not keep the earlier ones.
    system_.SetScreenSource([screen] { return screen; });
    for (const glm::vec3& p : points) {
      const glm::vec3 s = camera->WorldToScreenPoint(p);
      // A point behind the camera has negative depth. The ray check below would then compare
      // against the wrong side, so the test stops here.
      ASSERT_GT(s.z, 0.0f);
      ExpectNear(camera->ScreenToWorldPoint(s), p, 1e-3f, "screen and depth back to world");
      ExpectNear(OnGround(camera->ScreenPointToRay(glm::vec2(s))), p, 1e-3f, "ray through the screen point");
      const glm::vec3 v = camera->WorldToViewportPoint(p);
      ExpectNear(camera->ViewportToWorldPoint(v), p, 1e-3f, "viewport and depth back to world");
      ExpectNear(camera->ViewportToScreenPoint(v), s, 1e-2f, "viewport to screen");
    }
  }
}

TEST_F(CameraTest, LeftHandedAxesLandWhereTheyShouldOnScreen) {
  Camera* camera = MakeCamera();  // at the origin looking down +z
  const glm::vec3 ahead = camera->WorldToScreenPoint({0, 0, 5});
  // The centre of a 540x960 screen is (270, 480), and a point straight ahead must land on it.
  EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);  // depth is the distance along the view
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 5}).x, 270.0f) << "+x is on the right";
  EXPECT_LT(camera->WorldToScreenPoint({0, 1, 5}).y, 480.0f) << "+y is up, screen y grows down";
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
  const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f});
  ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "the centre ray is the camera's forward");
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstOn) {
  Camera* first = MakeCamera();
  Camera* second = MakeCamera();
  EXPECT_EQ(system_.MainCamera(), first);
  // The tag outranks creation order: second wins although first was made earlier.
  second->GetObject().SetTag("MainCamera");
  EXPECT_EQ(system_.MainCamera(), second);
  // Two ways of dropping out are covered: an inactive object here, and a disabled component on an
  // active object below. With both cameras out the result is null.
  second->GetObject().SetActive(false);
  EXPECT_EQ(system_.MainCamera(), first);
  first->SetEnabled(false);
  EXPECT_EQ(system_.MainCamera(), nullptr);
}

}  // namespace
}  // namespace engine
