// The closed-form sphere sweep against a box: faces, edges and corners of a turned box, misses,
// the distance limit, a start already touching; and agreement with Bullet's own convex cast
// (which the world's sphere cast used for boxes before) over many sweeps at random.
#include "engine/physics/bullet/SphereBoxSweep.h"

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/bullet/BulletConvert.h"

namespace {

using engine::SphereBoxHit;
using engine::SweepSphereBox;
using engine::SweptBox;

// Thickness of the shell around a box's core. The boxes here hand the sweep half extents already
// reduced by this amount, with the margin passed separately, so core plus margin gives the nominal
// size.
constexpr float kMargin = 0.0005f;  // the world's boxes

// A box at the origin whose outer faces lie at 0.5 on each axis: a core of 0.4995 plus the margin.
// The quaternion takes w first, so the default is no rotation.
SweptBox UnitBox(glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
  return {glm::vec3(0.0f), rotation, glm::vec3(0.5f - kMargin), kMargin};
}

TEST(SphereBoxSweep, FacesEdgesAndCornersOfAUnitBox) {
  struct Case {
    const char* what;
    glm::vec3 origin, dir;
    float distance;
    // The point lies on the box, not at the sphere's centre, and the normal points out of the box
    // towards the sphere.
    glm::vec3 point, normal;
  };
  const float s2 = std::sqrt(0.5f), s3 = std::sqrt(1.0f / 3.0f);
  // With radius 0.25 a face stops the sphere's centre at 0.75. Slanted case: x covers 2.25 at
  // 2/sqrt(5) per unit travelled, so the distance is 1.125 * sqrt(5), and z goes from -1 to 0.125.
  // Grazing case: the path runs 0.1 outside the edge in both x and y, so contact comes sqrt(0.0625
  // - 0.02), about 0.206, before the corner, at 3 - 0.5 - 0.206 = 2.294.
  const Case cases[] = {
      Case{"top face", glm::vec3(0.2f, 3.0f, -0.1f), glm::vec3(0, -1, 0), 2.25f, glm::vec3(0.2f, 0.5f, -0.1f),
           glm::vec3(0, 1, 0)},
      Case{"side face, slanted", glm::vec3(-3.0f, 0.0f, -1.0f), glm::normalize(glm::vec3(2.0f, 0.0f, 1.0f)),
           std::sqrt(5.0f) * 1.125f, glm::vec3(-0.5f, 0.0f, 0.125f), glm::vec3(-1, 0, 0)},
      Case{"edge", glm::vec3(2.0f, 2.0f, 0.0f), glm::vec3(-s2, -s2, 0), std::sqrt(8.0f) - std::sqrt(0.5f) - 0.25f,
           glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(s2, s2, 0)},
      Case{"corner", glm::vec3(2.0f, 2.0f, 2.0f), glm::vec3(-s3, -s3, -s3), std::sqrt(12.0f) - std::sqrt(0.75f) - 0.25f,
           glm::vec3(0.5f, 0.5f, 0.5f), glm::vec3(s3, s3, s3)},
      Case{"grazing past an edge along it", glm::vec3(0.6f, 0.6f, -3.0f), glm::vec3(0, 0, 1),
           3.0f - 0.5f - std::sqrt(0.25f * 0.25f - 0.02f), glm::vec3(0.5f, 0.5f, -0.5f),
           glm::normalize(glm::vec3(0.1f, 0.1f, -std::sqrt(0.25f * 0.25f - 0.02f)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SphereBoxHit hit;
    // A miss must end the test here, because the checks below read the hit.
    ASSERT_TRUE(SweepSphereBox(c.origin, c.dir, 10.0f, 0.25f, UnitBox(), hit));
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(hit.point[i], c.point[i], 2e-3f) << i;
      EXPECT_NEAR(hit.normal[i], c.normal[i], 2e-3f) << i;
    }
  }
}

TEST(SphereBoxSweep, MissesTheLimitAndAStartTouchingGiveNoHit) {
  struct Case {
    const char* what;
    glm::vec3 origin, dir;
    float maxDistance;
  };
  const float s2 = std::sqrt(0.5f);
  // The near misses are tight. Passing beside, 0.8 clears the reach of 0.75 by 0.05. At the
  // cut-off corner, 0.73 is under 0.75 on both axes, yet the edge is 0.23 * sqrt(2), about 0.325,
  // away, more than the radius. Stopping short, 2.2 falls just below the 2.25 needed. The last two
  // start overlapping, which must count as no hit.
  const Case cases[] = {
      Case{"passing beside", glm::vec3(0.8f, 3.0f, 0.0f), glm::vec3(0, -1, 0), 10.0f},
      Case{"through the cut-off corner of the grown box", glm::vec3(0.73f, 0.73f, -3.0f), glm::vec3(0, 0, 1), 10.0f},
      Case{"moving away", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0, 1, 0), 10.0f},
      Case{"stopping short", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0, -1, 0), 2.2f},
      Case{"touching at the start", glm::vec3(0.0f, 0.7f, 0.0f), glm::vec3(0, -1, 0), 10.0f},
      Case{"inside", glm::vec3(0.1f, 0.0f, 0.0f), glm::vec3(s2, s2, 0), 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SphereBoxHit hit;
    EXPECT_FALSE(SweepSphereBox(c.origin, c.dir, c.maxDistance, 0.25f, UnitBox(), hit)) << hit.distance;
  }
}

// Bullet's conservative advancement is the reference: same distance, point and normal.
TEST(SphereBoxSweep, AgreesWithBulletsConvexCastOnTurnedBoxes) {
  // The fixed seed repeats the same sweeps on each run of a build, so the index in the trace
  // identifies a failing one.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    const glm::vec3 half(0.3f + 0.5f * std::abs(unit(rng)), 0.3f + 0.5f * std::abs(unit(rng)),
                         0.3f + 0.5f * std::abs(unit(rng)));
    const glm::quat rotation = glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)));
    const SweptBox box{glm::vec3(unit(rng), unit(rng), unit(rng)), rotation, half - glm::vec3(kMargin), kMargin};
    const float radius = 0.1f + 0.5f * std::abs(unit(rng));
    // The start is 4 from the box's centre. The largest half extent of 0.8 puts a corner about
    // 1.39 out, and the radius is at most 0.6, so no sweep starts in contact.
    const glm::vec3 origin = box.centre + glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng))) * 4.0f;
    // The aim point can lie outside a small box, so some sweeps miss and the two methods are
    // compared on misses too.
    const glm::vec3 aim = box.centre + glm::vec3(unit(rng), unit(rng), unit(rng)) * 0.9f;
    const glm::vec3 dir = glm::normalize(aim - origin);
    // Long enough that the limit decides nothing: contact happens within about 2 of the centre, so
    // at most about 6 from the start.
    constexpr float kMax = 8.0f;

    btBoxShape boxShape(engine::ToBt(half));
    // Bullet's box takes the full half extents and keeps its outer size when the margin changes,
    // so it matches the reduced core plus margin given to our sweep.
    boxShape.setMargin(kMargin);
    btSphereShape sphere(radius);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btContinuousConvexCollision cast(&sphere, &boxShape, &simplex, &epa);
    btConvexCast::CastResult result;
    const btTransform from(btQuaternion::getIdentity(), engine::ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), engine::ToBt(origin + dir * kMax));
    const btTransform at = engine::ToBt(box.centre, rotation);
    // Passing the same transform twice keeps the box still while the sphere moves. The fraction is
    // a share of the whole sweep, so 0.5 means a distance of 4.
    const bool bulletHit = cast.calcTimeOfImpact(from, to, at, at, result) && result.m_fraction <= 1.0f;

    SphereBoxHit hit;
    const bool ours = SweepSphereBox(origin, dir, kMax, radius, box, hit);
    ASSERT_EQ(ours, bulletHit) << "distance " << result.m_fraction * kMax;
    if (!ours) continue;
    ++hits;
    EXPECT_NEAR(hit.distance, result.m_fraction * kMax, 5e-3f);
    const glm::vec3 normal = glm::normalize(engine::ToGlm(result.m_normal));
    // A dot product of 0.999 allows about 2.6 degrees between the normals.
    EXPECT_GT(glm::dot(hit.normal, normal), 0.999f);
    EXPECT_LT(glm::length(hit.point - engine::ToGlm(result.m_hitPoint)), 1e-2f);
  }
  // Misses skip the comparisons above, so without this count the test could pass having compared
  // hardly any distances, points or normals.
  EXPECT_GT(hits, 300) << "most sweeps aim at the box";
}

}  // namespace
