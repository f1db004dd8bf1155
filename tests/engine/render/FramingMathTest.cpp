#include "engine/render/FramingMath.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"

namespace engine {
namespace {

// Where `p` lands in the viewport of the framed camera, through the renderer's own projection.
glm::vec3 Project(const FramingLens& lens, glm::vec3 look, const Framing& f, glm::vec3 way, glm::vec3 p) {
  const glm::vec3 at = look + f.shift * way;
  const glm::vec3 eye = at - lens.rotation * glm::vec3(0.0f, 0.0f, 1.0f) * f.distance;
  // The engine's view mirrors z (left-handed world, right-handed eye space), as Camera does.
  const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                         glm::mat4_cast(glm::inverse(lens.rotation)) * glm::translate(glm::mat4(1.0f), -eye);
  const glm::mat4 projection = CameraMath::Perspective(glm::radians(lens.fieldOfView), lens.aspect, 0.3f, 1000.0f);
  return CameraMath(view, projection, {540.0f, 960.0f}).WorldToViewport(p);
}

// Inside the lens's area, grown (or shrunk, when negative) by `slack` viewport units.
bool Inside(const FramingLens& lens, glm::vec3 v, float slack) {
  const glm::vec2 p(v);
  return v.z > 0.0f && glm::all(glm::greaterThanEqual(p, lens.areaMin - slack)) &&
         glm::all(glm::lessThanEqual(p, lens.areaMax + slack));
}

// Cameras looking down at the ground from several headings and pitches, a figure 2 units tall
// under the look point and goals all round it, framed into the free part of a portrait screen
// under a HUD: a framing that fits has the figure's foot and top and the goal in that part and
// backs off no further than needed; one that does not fit stands at the farthest with the
// figure still in it and the goal not.
TEST(FramingMath, BothPointsProjectInsideTheMarginAndNoFartherBackThanNeeded) {
  const float pitches[] = {30.0f, 41.0f, 70.0f};
  const float headings[] = {0.0f, 35.0f, -120.0f};
  const glm::vec2 offsets[] = {{0, 3}, {5, 0}, {-12, 9}, {20, -20}, {0, -45}, {70, 10}, {-120, -120}};
  for (float pitch : pitches) {
    for (float heading : headings) {
      FramingLens lens;
      lens.rotation = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
      lens.fieldOfView = 50.0f;
      lens.aspect = 540.0f / 960.0f;
      lens.areaMin = {0.08f, 0.1f};
      lens.areaMax = {0.92f, 0.62f};
      const glm::vec3 subject(3.0f, 0.0f, -7.0f);
      const glm::vec3 top = subject + glm::vec3(0.0f, 2.0f, 0.0f);
      const glm::vec3 look = subject;
      for (glm::vec2 o : offsets) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch << ", heading " << heading << ", offset " << o.x << ", "
                                        << o.y);
        const glm::vec3 focus = subject + glm::vec3(o.x, 0.0f, o.y);
        const glm::vec3 way = FramingMath::Way(subject, focus);
        const Framing f = FramingMath::FrameTwo(lens, look, {subject, 2.0f, focus}, 0.5f, 15.0f, 45.0f);
        ASSERT_GE(f.distance, 15.0f);
        ASSERT_LE(f.distance, 45.0f);
        EXPECT_TRUE(Inside(lens, Project(lens, look, f, way, subject), 1e-3f));
        EXPECT_TRUE(Inside(lens, Project(lens, look, f, way, top), 1e-3f));
        if (!f.fits) {
          EXPECT_FLOAT_EQ(f.distance, 45.0f);
          EXPECT_FALSE(Inside(lens, Project(lens, look, f, way, focus), -1e-3f)) << "not framed";
          continue;
        }
        EXPECT_TRUE(Inside(lens, Project(lens, look, f, way, focus), 1e-3f));
        if (f.distance > 15.0f + 1e-3f) {
          const Framing nearer{f.shift, f.distance - 0.05f, true};
          EXPECT_FALSE(Inside(lens, Project(lens, look, nearer, way, subject), 0.0f) &&
                       Inside(lens, Project(lens, look, nearer, way, top), 0.0f) &&
                       Inside(lens, Project(lens, look, nearer, way, focus), 0.0f))
              << "a little nearer, one of them is out of the area";
        }
      }
    }
  }
}

TEST(FramingMath, AGoalThatFitsAlreadyKeepsTheOwnDistanceAndTheLookPointMidway) {
  FramingLens lens;
  lens.rotation = glm::angleAxis(glm::radians(41.0f), glm::vec3(1, 0, 0));
  lens.fieldOfView = 50.0f;
  lens.aspect = 0.5625f;
  const Framing f =
      FramingMath::FrameTwo(lens, {0, 0, 3.5f}, {{0, 0, 0}, 2.0f, {1.0f, 0.0f, 2.0f}}, 0.5f, 16.6f, 50.0f);
  EXPECT_TRUE(f.fits);
  EXPECT_FLOAT_EQ(f.distance, 16.6f);
  EXPECT_FLOAT_EQ(f.shift, 0.5f);
}

}  // namespace
}  // namespace engine
