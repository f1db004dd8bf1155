#include "engine/render/CameraMath.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct RoundTripCase {
  glm::vec2 viewport;
  bool orthographic;
};

class CameraRoundTrip : public testing::TestWithParam<RoundTripCase> {
 protected:
  CameraMath Camera() const {
    const RoundTripCase& c = GetParam();
    const float aspect = c.viewport.x / c.viewport.y;
    const glm::mat4 view = glm::lookAt(glm::vec3(3, 12, 14), glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = c.orthographic ? CameraMath::Orthographic(8.0f, aspect, 0.5f, 100.0f)
                                                : CameraMath::Perspective(glm::radians(50.0f), aspect, 0.3f, 200.0f);
    return CameraMath(view, projection, c.viewport);
  }
};

TEST_P(CameraRoundTrip, GroundPointsSurviveScreenAndBack) {
  const CameraMath camera = Camera();
  for (float x = -4.0f; x <= 4.0f; x += 2.0f)
    for (float z = -4.0f; z <= 4.0f; z += 2.0f) {
      const glm::vec3 world(x, 0.0f, z);
      const glm::vec3 screen = camera.WorldToScreen(world);
      ExpectNear(camera.ScreenToWorld(screen), world, 1e-3f);
      // The tap ray through the same pixel meets the ground at the same point.
      const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
      const float t = -ray.origin.y / ray.direction.y;
      ExpectNear(ray.origin + ray.direction * t, world, 1e-3f);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraRoundTrip,
                         testing::Values(RoundTripCase{{540, 960}, false}, RoundTripCase{{1920, 1080}, false},
                                         RoundTripCase{{540, 960}, true}, RoundTripCase{{1920, 1080}, true}));

TEST(CameraMath, ScreenOriginIsTopLeftAndViewportOriginBottomLeft) {
  // Camera at the origin looking down -Z.
  const CameraMath camera(glm::mat4(1.0f), CameraMath::Perspective(glm::radians(90.0f), 1.0f, 0.1f, 50.0f), {200, 100});
  ExpectNear(camera.WorldToScreen({0, 0, -5}), {100, 50, 5}, 1e-4f);
  // Up and left in the world at 45 degrees off axis reach the top-left corner.
  ExpectNear(camera.WorldToViewport({-5, 5, -5}), {0, 1, 5}, 1e-4f);
  ExpectNear(camera.WorldToScreen({-5, 5, -5}), {0, 0, 5}, 1e-3f);
  EXPECT_GT(camera.WorldToScreen({0, -1, -5}).y, 50.0f);
  ExpectNear(camera.Position(), glm::vec3(0), 1e-6f);
  ExpectNear(camera.Forward(), glm::vec3(0, 0, -1), 1e-6f);
}

TEST(Frustum, CullsWhatIsOutsideAndKeepsWhatCrosses) {
  const glm::mat4 viewProjection = CameraMath::Perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f) * glm::mat4(1.0f);
  const Frustum f(viewProjection);
  struct Case {
    glm::vec3 centre;
    float radius;
    bool visible;
  } cases[] = {
      {{0, 0, -10}, 1, true},       {{0, 0, 10}, 1, false},       // behind the camera
      {{0, 0, -60}, 1, false},      {{0, 0, -50.5f}, 1, true},    // past far; crossing far
      {{-12, 0, -10}, 1, false},    {{-10.5f, 0, -10}, 1, true},  // beside the left plane; crossing it
      {{0, 0, -0.2f}, 0.5f, false}, {{0, 0, -0.5f}, 1.0f, true},  // before near; crossing near
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.IntersectsSphere(c.centre, c.radius), c.visible) << c.centre.x << "," << c.centre.z;
    const Aabb box{c.centre - glm::vec3(c.radius * 0.7f), c.centre + glm::vec3(c.radius * 0.7f)};
    EXPECT_EQ(f.IntersectsBox(box), c.visible) << c.centre.x << "," << c.centre.z;
  }
  // A local unit box moved in front by its model matrix, and one rotated into view from the side.
  const Aabb unit{glm::vec3(-0.5f), glm::vec3(0.5f)};
  EXPECT_TRUE(f.IntersectsBox(unit, glm::translate(glm::mat4(1.0f), {0, 0, -10})));
  EXPECT_FALSE(f.IntersectsBox(unit, glm::translate(glm::mat4(1.0f), {0, 0, 10})));
  const glm::mat4 longBox = glm::scale(glm::translate(glm::mat4(1.0f), {-12, 0, -10}), {6, 1, 1});
  EXPECT_TRUE(f.IntersectsBox(unit, longBox));
}

}  // namespace
}  // namespace engine
