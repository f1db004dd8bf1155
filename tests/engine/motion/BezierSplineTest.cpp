/*
 * Checks a path of cubic Bezier pieces that is addressed by distance travelled instead of by the
 * curve parameter, along with the reverse search from a point in space to a distance. Expected
 * values come from shapes simple enough to work out by hand, from reference measurements in the
 * shared fixtures, or from another query of the same spline. Points are written as position, in
 * handle and out handle; handles are offsets from the position, and left at zero they make
 * straight pieces. The edit tests keep one spline alive through several changes, because its
 * length has to follow each of them.
 */
#include "engine/motion/BezierSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SplineFixtures.h"

namespace engine {
namespace {

using test::SCurve;
using test::UnevenSpline;

// A tolerance of 0 asks for exact equality, which the degenerate cases below rely on.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each in handle is the opposite of its out handle, so the pieces join without a corner. Travel
// starts at +X and heads towards +Z, which puts the second point a quarter of the way round.
BezierSpline ClosedLoop() {
  // Roughly a circle of radius 5 from four points (handle length 0.5523 r).
  constexpr float k = 5.0f * 0.5523f;
  return BezierSpline({{{5, 0, 0}, {0, 0, -k}, {0, 0, k}},
                       {{0, 0, 5}, {k, 0, 0}, {-k, 0, 0}},
                       {{-5, 0, 0}, {0, 0, k}, {0, 0, -k}},
                       {{0, 0, -5}, {-k, 0, 0}, {k, 0, 0}}},
                      true);
}

TEST(BezierSpline, LengthMatchesAFinePolyline) {
  const struct {
    const char* name;
    BezierSpline spline;
  } cases[] = {{"S curve", SCurve()}, {"uneven handles", UnevenSpline()}, {"closed loop", ClosedLoop()}};
  for (const auto& c : cases) {
    const double reference = test::PolylineLength(c.spline);
    EXPECT_NEAR(c.spline.Length(), reference, 1e-3 * reference) << c.name;
  }
  // Circle check on the loop: the four-point approximation is within 0.03 % of 2 pi r.
  EXPECT_NEAR(ClosedLoop().Length(), 2.0 * M_PI * 5.0, 0.01);
  // Collinear handles: a straight line of exactly its chord.
  const BezierSpline straight({{{0, 0, 0}, {}, {1, 0, 0}}, {{10, 0, 0}, {-7, 0, 0}, {}}});
  // The control points lie at x = 0, 1, 3 and 10: the speed varies, but the path does not double
  // back, so its length equals the chord.
  EXPECT_NEAR(straight.Length(), 10.0f, 1e-4f);
}

TEST(BezierSpline, EqualDistanceStepsGiveEqualChordsWhateverTheHandles) {
  // Straight, so chord and arc agree exactly, but the handles make dP/dt swing from 27 to 0.3
  // along the way: stepping by t instead of by distance would show at once.
  const BezierSpline line(
      {{{0, 0, 0}, {}, {9, 0, 0}}, {{10, 0, 0}, {-0.1f, 0, 0}, {0.1f, 0, 0}}, {{20, 0, 0}, {-3, 0, 0}, {}}});
  // dP/dt at the end of a piece is three times its handle: 3 * 9 = 27 at the start and 3 * 0.1 =
  // 0.3 at the middle point. The 20 units make 400 steps of 0.05, and each may be off by half a
  // percent.
  constexpr int kSteps = 400;
  const float step = line.Length() / kSteps;
  ASSERT_NEAR(line.Length(), 20.0f, 1e-3f);
  glm::vec3 previous = line.PositionAtDistance(0.0f);
  for (int k = 1; k <= kSteps; ++k) {
    const glm::vec3 p = line.PositionAtDistance(step * static_cast<float>(k));
    ASSERT_NEAR(glm::length(p - previous), step, 0.005f * step) << "step " << k;
    previous = p;
  }
}

TEST(BezierSpline, DistanceAlongABentPathMatchesTheReference) {
  // Chords shrink across a corner, so on a bent path each position is measured along the curve.
  for (const BezierSpline& spline : {UnevenSpline(), SCurve()}) {
    test::ReferencePath reference(spline);
    constexpr int kSteps = 400;
    const float step = spline.Length() / kSteps;
    double previous = 0.0;
    for (int k = 1; k <= kSteps; ++k) {
      const double along = reference.DistanceOf(spline.PositionAtDistance(step * static_cast<float>(k)));
      // Comparing step by step, and not by the running total, catches a local error in speed that
      // would even out over the whole path.
      ASSERT_NEAR(along - previous, step, 0.005 * step) << "step " << k;
      previous = along;
    }
  }
}

TEST(BezierSpline, DistanceAndRelativeAreClampedOnAnOpenSpline) {
  const BezierSpline spline = UnevenSpline();
  const float length = spline.Length();
  const glm::vec3 start = spline.Points().front().position;
  const glm::vec3 end = spline.Points().back().position;
  ExpectNear(spline.PositionAtDistance(0.0f), start, 1e-5f);
  ExpectNear(spline.PositionAtDistance(-3.0f), start, 1e-5f);
  ExpectNear(spline.PositionAtDistance(length), end, 1e-4f);
  ExpectNear(spline.PositionAtDistance(length + 50.0f), end, 1e-4f);
  ExpectNear(spline.PositionAtRelative(-0.5f), start, 1e-5f);
  ExpectNear(spline.PositionAtRelative(1.5f), end, 1e-4f);
  ExpectNear(spline.PositionAtRelative(0.25f), spline.PositionAtDistance(0.25f * length), 1e-5f);
  EXPECT_FLOAT_EQ(spline.DistanceToRelative(0.5f * length), 0.5f);
  // The clamped ends are compared exactly: the answers have to be the bounds themselves, not
  // values rounded close to them.
  EXPECT_EQ(spline.DistanceToRelative(-1.0f), 0.0f);
  EXPECT_EQ(spline.DistanceToRelative(2.0f * length), 1.0f);
  EXPECT_FLOAT_EQ(spline.RelativeToDistance(0.5f), 0.5f * length);
  EXPECT_FLOAT_EQ(spline.RelativeToDistance(7.0f), length);
  EXPECT_EQ(spline.RelativeToDistance(-7.0f), 0.0f);
  // NaN lies neither below nor above the range, so clamping alone does not settle it; the expected
  // answer is the start.
  ExpectNear(spline.PositionAtDistance(std::nanf("")), start, 1e-5f);
}

// Distance counts modulo the length here, so length + 2 lands on 2, and -2 lands on length - 2.
// The last check sits 7/8 of the way round, in the middle of the closing piece, where a circle of
// radius 5 passes x = 3.5355 and z = -3.5355.
TEST(BezierSpline, ClosedSplineWrapsDistance) {
  const BezierSpline loop = ClosedLoop();
  const float length = loop.Length();
  ExpectNear(loop.PositionAtDistance(length), loop.PositionAtDistance(0.0f), 1e-4f);
  ExpectNear(loop.PositionAtDistance(length + 2.0f), loop.PositionAtDistance(2.0f), 1e-3f);
  ExpectNear(loop.PositionAtDistance(-2.0f), loop.PositionAtDistance(length - 2.0f), 1e-3f);
  // The closing piece (last point back to the first) is part of the path.
  ExpectNear(loop.PositionAtDistance(0.875f * length), glm::vec3(3.5355f, 0, -3.5355f), 0.01f);
}

TEST(BezierSpline, EveryEditChangesTheLength) {
  // Without handles the pieces are straight, so each expected length is a sum of chords. Reading
  // the length after each edit would expose one that was kept from before.
  BezierSpline spline({{{0, 0, 0}}, {{10, 0, 0}}});
  ASSERT_FLOAT_EQ(spline.Length(), 10.0f);
  auto expectLength = [&](float expected, const char* edit) { EXPECT_NEAR(spline.Length(), expected, 1e-4f) << edit; };
  spline.SetPoint(1, {{20, 0, 0}});
  expectLength(20.0f, "SetPoint");
  spline.AddPoint({{20, 0, 5}});
  expectLength(25.0f, "AddPoint");
  spline.InsertPoint(1, {{0, 0, 3}});
  // The path now runs from the origin 3 units to (0, 0, 3), then hypot(20, 3) to (20, 0, 0), then
  // 5 to (20, 0, 5).
  expectLength(3.0f + std::hypot(20.0f, 3.0f) + 5.0f, "InsertPoint");
  spline.RemovePoint(1);
  expectLength(25.0f, "RemovePoint");
  spline.SetClosed(true);
  // Closing adds the chord from (20, 0, 5) back to the origin.
  expectLength(25.0f + std::hypot(20.0f, 5.0f), "SetClosed");
  // Replacing the points keeps the closed flag, so the 4 units are travelled out and back.
  spline.SetPoints({{{0, 0, 0}}, {{0, 4, 0}}});
  expectLength(8.0f, "SetPoints (closed: there and back)");
}

TEST(BezierSpline, OutOfRangeEditsChangeNothing) {
  BezierSpline spline({{{0, 0, 0}}, {{10, 0, 0}}});
  const float length = spline.Length();
  const auto revision = spline.Revision();
  // With two points, index 2 is refused by SetPoint but accepted by InsertPoint further down,
  // where it means the place after the last one. A refused edit returns false and leaves the
  // revision alone, so an unchanged revision still stands for an unchanged shape.
  EXPECT_FALSE(spline.SetPoint(2, {{99, 0, 0}}));
  EXPECT_FALSE(spline.RemovePoint(5));
  EXPECT_FALSE(spline.InsertPoint(3, {{99, 0, 0}}));
  EXPECT_EQ(spline.Revision(), revision);
  EXPECT_EQ(spline.Length(), length);
  EXPECT_TRUE(spline.InsertPoint(2, {{10, 0, 1}}));  // at the end appends
  EXPECT_GT(spline.Revision(), revision);
  EXPECT_NEAR(spline.Length(), 11.0f, 1e-4f);
}

TEST(BezierSpline, FewerThanTwoPointsIsReportedAndAnswersTheStart) {
  // With no piece to travel along, the queries still answer: length 0, the only point or else the
  // origin as position, and +Z as direction. Validate is what tells such a spline from a usable
  // one.
  BezierSpline empty;
  EXPECT_EQ(empty.Validate(), "a spline needs at least two points");
  EXPECT_EQ(empty.Length(), 0.0f);
  ExpectNear(empty.PositionAtDistance(3.0f), glm::vec3(0.0f), 0.0f);
  ExpectNear(empty.TangentAtDistance(3.0f), glm::vec3(0, 0, 1), 0.0f);
  EXPECT_EQ(empty.ClosestDistance({1, 2, 3}), 0.0f);

  BezierSpline single({{{1, 2, 3}}}, true);
  EXPECT_EQ(single.Validate(), "a spline needs at least two points");
  EXPECT_EQ(single.Length(), 0.0f);
  ExpectNear(single.PositionAtRelative(0.7f), glm::vec3(1, 2, 3), 0.0f);
  // The length is zero, so a plain division would give infinity here.
  EXPECT_EQ(single.DistanceToRelative(5.0f), 0.0f);

  single.AddPoint({{1, 2, 8}});
  EXPECT_EQ(single.Validate(), "");
}

TEST(BezierSpline, NonFiniteCoordinatesAreNamedByPoint) {
  // The NaN sits in a handle, not in a position, so handles are checked as well. The point number
  // in the message counts from zero.
  const BezierSpline spline({{{0, 0, 0}}, {{1, 0, 0}, {0, std::nanf(""), 0}, {}}});
  EXPECT_EQ(spline.Validate(), "point 1 has a coordinate that is not a finite number");
}

TEST(BezierSpline, TangentIsTheUnitDirectionOfTravel) {
  const BezierSpline spline = UnevenSpline();
  const float length = spline.Length();
  constexpr float h = 1e-3f;
  // Stays h inside both ends, because the central difference below needs room on either side;
  // beyond an end the position is clamped and the difference would be one-sided.
  for (float d = h; d < length - h; d += length / 97.0f) {
    const glm::vec3 tangent = spline.TangentAtDistance(d);
    EXPECT_NEAR(glm::length(tangent), 1.0f, 1e-5f) << d;
    const glm::vec3 travel = glm::normalize(spline.PositionAtDistance(d + h) - spline.PositionAtDistance(d - h));
    // A dot product of 0.999 between unit vectors allows an angle of about 2.6 degrees.
    EXPECT_GT(glm::dot(tangent, travel), 0.999f) << "at distance " << d;
  }
}

TEST(BezierSpline, ZeroHandlesStillGiveADirection) {
  // Zero handles make dP/dt vanish at both ends of the piece; the tangent must not.
  const BezierSpline corner({{{0, 0, 0}}, {{0, 0, 4}}, {{3, 0, 4}}});
  ExpectNear(corner.TangentAtDistance(0.0f), glm::vec3(0, 0, 1), 1e-4f);
  // Just short of the corner at distance 4 the direction is still that of the first piece; at 4 +
  // 3 = 7, the end, it is that of the second.
  ExpectNear(corner.TangentAtDistance(4.0f - 1e-4f), glm::vec3(0, 0, 1), 1e-3f);
  ExpectNear(corner.TangentAtDistance(7.0f), glm::vec3(1, 0, 0), 1e-4f);
  // Two points on top of each other: nowhere to go, a fixed forward.
  const BezierSpline collapsed({{{2, 2, 2}}, {{2, 2, 2}}});
  EXPECT_EQ(collapsed.Length(), 0.0f);
  ExpectNear(collapsed.TangentAtDistance(0.0f), glm::vec3(0, 0, 1), 0.0f);
  ExpectNear(collapsed.PositionAtDistance(1.0f), glm::vec3(2, 2, 2), 0.0f);
}

TEST(BezierSpline, FrameAndRotationFollowTheTangentAndStayLevel) {
  const BezierSpline spline = SCurve();
  const float length = spline.Length();
  for (float r : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
    const SplineFrame frame = spline.FrameAtRelative(r);
    EXPECT_NEAR(frame.up.y, 1.0f, 1e-5f) << "a flat path keeps up vertical at " << r;
    // The order of the cross product sets the side: +Z cross +Y is -X. Swapped operands would put
    // right on the left.
    ExpectNear(frame.right, glm::normalize(glm::cross(frame.tangent, glm::vec3(0, 1, 0))), 1e-5f);
    const glm::quat rotation = spline.RotationAtDistance(r * length);
    ExpectNear(rotation * glm::vec3(0, 0, 1), frame.tangent, 1e-5f);
    ExpectNear(rotation * glm::vec3(0, 1, 0), frame.up, 1e-5f);
    // The rotation takes local +Z to the tangent and +Y to up, so in a right-handed system the
    // traveller's right is local -X, not +X.
    ExpectNear(rotation * glm::vec3(-1, 0, 0), frame.right, 1e-5f);
  }
  // Heading +Z with +Y up, the traveller's right hand is -X.
  ExpectNear(spline.FrameAtDistance(0.0f).right, glm::vec3(-1, 0, 0), 1e-5f);
  // Straight up: the asked-for up is useless, the frame must still be orthonormal.
  const SplineFrame vertical = BezierSpline({{{0, 0, 0}}, {{0, 5, 0}}}).FrameAtDistance(1.0f);
  // Tangent and vertical are parallel here, so their cross product is zero and cannot be
  // normalised. Only unit length and right angles are checked; which sideways direction is chosen
  // stays open.
  EXPECT_NEAR(glm::length(vertical.right), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(vertical.right, vertical.tangent), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(vertical.up, vertical.tangent), 0.0f, 1e-5f);
}

TEST(BezierSpline, ClosestDistanceProjectsOntoThePath) {
  // A smooth path: off to the side by less than the tightest bend radius, the foot of the
  // perpendicular is unambiguous. (Beside a sharp corner it is not, so UnevenSpline is no fixture here.)
  const BezierSpline spline = SCurve();
  const float length = spline.Length();
  // A round trip: take the frame at a distance, step off the path at right angles to the tangent,
  // and expect the same distance back. The offset is about 0.36 long, since 0.3 and 0.2 are
  // perpendicular.
  for (float d = 0.0f; d <= length; d += length / 37.0f) {
    const SplineFrame frame = spline.FrameAtDistance(d);
    const glm::vec3 beside = frame.position + 0.3f * frame.right + 0.2f * frame.up;
    EXPECT_NEAR(spline.ClosestDistance(beside), d, 1e-3f) << "at distance " << d;
    EXPECT_NEAR(spline.ClosestDistance(frame.position), d, 1e-3f) << "on the path at " << d;
  }
  // These two points lie off the ends of the path, and the answers are the end distances
  // themselves.
  EXPECT_NEAR(spline.ClosestDistance({-5, 0, -5}), 0.0f, 1e-4f);
  EXPECT_NEAR(spline.ClosestDistance({8, 0, 20}), length, 1e-3f);
  const BezierSpline loop = ClosedLoop();
  // (0, 0, 9) lies straight outwards from the loop's second point (0, 0, 5), a quarter of the way
  // round.
  EXPECT_NEAR(loop.ClosestDistance({0, 0, 9}), 0.25f * loop.Length(), 0.01f);
}

}  // namespace
}  // namespace engine
