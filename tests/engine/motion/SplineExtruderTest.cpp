/*
 * Builds meshes by sweeping a profile along a spline and checks them vertex by vertex: their
 * extent, ring spacing, triangle winding, normals and texture coordinates. Most tests use the
 * six-point rail profile, whose points come out in order for each ring, so vertex k * 6 + i is
 * point i of ring k. Changing that profile's point count or order breaks the fixed indices used
 * below.
 */
#include "engine/motion/SplineExtruder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SplineFixtures.h"

namespace engine {
namespace {

// A rail head: a flat top with a hard edge down each side (points repeated with a second normal).
ExtrusionProfile RailProfile() {
  // Listed up the left side, across the top and down the right. Points 0 and 5 are the bottom
  // corners at x = -0.1 and 0.1, so their midpoint lies on the path itself.
  return {{{{-0.1f, 0.0f}, {-1, 0}, 0.0f},
           {{-0.1f, 0.1f}, {-1, 0}, 0.25f},
           {{-0.1f, 0.1f}, {0, 1}, 0.25f},
           {{0.1f, 0.1f}, {0, 1}, 0.75f},
           {{0.1f, 0.1f}, {1, 0}, 0.75f},
           {{0.1f, 0.0f}, {1, 0}, 1.0f}},
          false};
}

// Works on its own copy. Normals and texture coordinates move with their points, so only the
// listing direction changes.
ExtrusionProfile Reversed(ExtrusionProfile profile) {
  std::reverse(profile.points.begin(), profile.points.end());
  return profile;
}

ExtrusionSettings Range(float start, float end, float segmentLength = 0.5f) {
  ExtrusionSettings settings;
  settings.startRelative = start;
  settings.endRelative = end;
  settings.segmentLength = segmentLength;
  return settings;
}

TEST(SplineExtruder, VerticesStayBetweenTheStartAndEndOfTheRange) {
  const BezierSpline spline = test::UnevenSpline();
  const float length = spline.Length();
  // The last two ranges reach past the spline's ends and must stop there; 0.6 to 0.61 covers just
  // a hundredth of the length.
  const struct {
    float start, end;
  } ranges[] = {{0.0f, 1.0f}, {0.2f, 0.45f}, {0.6f, 0.61f}, {-1.0f, 0.3f}, {0.9f, 4.0f}};
  for (const auto& range : ranges) {
    SCOPED_TRACE(testing::Message() << "range " << range.start << " to " << range.end);
    const MeshData mesh = SplineExtruder(RailProfile(), Range(range.start, range.end)).Build(spline);
    ASSERT_FALSE(mesh.vertices.empty());
    const float from = spline.RelativeToDistance(range.start);
    const float to = spline.RelativeToDistance(range.end);
    for (const Vertex& v : mesh.vertices) {
      // Vertices lie beside the curve, up to about 0.14 away, so each is projected back onto it
      // before its distance is compared.
      const float along = spline.ClosestDistance(v.position);
      ASSERT_GE(along, from - 1e-3f * length);
      ASSERT_LE(along, to + 1e-3f * length);
    }
    // The first ring sits on the start position and the last on the end (profile is centred in x).
    const glm::vec3 firstCentre = 0.5f * (mesh.vertices[0].position + mesh.vertices[5].position);
    // The last six vertices are the final ring, so size - 6 and back() are its points 0 and 5.
    const glm::vec3 lastCentre =
        0.5f * (mesh.vertices[mesh.vertices.size() - 6].position + mesh.vertices.back().position);
    EXPECT_LT(glm::distance(firstCentre, spline.PositionAtDistance(from)), 1e-4f);
    EXPECT_LT(glm::distance(lastCentre, spline.PositionAtDistance(to)), 1e-3f);
  }
}

TEST(SplineExtruder, RingsAreAtMostOneSegmentLengthApartAndHardEdgesMakeNoFaces) {
  const BezierSpline straight({{{0, 0, 0}}, {{0, 0, 10}}});
  const MeshData mesh = SplineExtruder(RailProfile(), Range(0.0f, 0.52f, 0.5f)).Build(straight);
  // 5.2 units at 0.5 → 11 gaps, 12 rings of 6 vertices; 3 faces (the 2 repeated points are edges).
  EXPECT_EQ(mesh.vertices.size(), 12u * 6u);
  // Six open points give five spans, two of them of zero length. Each remaining face is two
  // triangles, so 11 * 3 * 6 = 198 indices.
  EXPECT_EQ(mesh.indices.size(), 11u * 3u * 6u);
  for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  // The gaps share the range evenly, about 0.473 each, instead of ten of 0.5 and a short one of
  // 0.2.
  EXPECT_NEAR(mesh.vertices[6].position.z - mesh.vertices[0].position.z, 5.2f / 11.0f, 1e-4f);
}

TEST(SplineExtruder, TrianglesFaceTheirNormalsWhicheverWayTheProfileIsListed) {
  const BezierSpline spline = test::SCurve();
  ExtrusionProfile tube;
  tube.closed = true;
  for (int i = 0; i < 8; ++i) {
    // Steps of an eighth of a turn, in radians. The closed flag joins the last point to the first.
    const float angle = static_cast<float>(i) * 0.785398f;
    tube.points.push_back({{0.3f * std::cos(angle), 0.3f * std::sin(angle)}, {std::cos(angle), std::sin(angle)}});
  }
  for (const ExtrusionProfile& profile : {RailProfile(), Reversed(RailProfile()), tube, Reversed(tube)}) {
    const MeshData mesh = SplineExtruder(profile, Range(0.0f, 1.0f)).Build(spline);
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vertex& a = mesh.vertices[mesh.indices[i]];
      const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
      const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
      // The cross product follows the winding order, so a positive dot product means the triangle
      // faces the way its normals point. The strict comparison also rejects triangles with no
      // area.
      const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST(SplineExtruder, NormalsAndUvsFollowTheProfileAndTheDistance) {
  const BezierSpline spline = test::SCurve();
  ExtrusionSettings settings = Range(0.25f, 0.75f, 0.4f);
  settings.vPerUnit = 2.0f;
  const MeshData mesh = SplineExtruder(RailProfile(), settings).Build(spline);
  const std::size_t rings = mesh.vertices.size() / 6;
  for (std::size_t k = 0; k < rings; ++k) {
    // Point 3 is the right end of the flat top, with the upward normal and u = 0.75.
    const Vertex& top = mesh.vertices[k * 6 + 3];
    EXPECT_NEAR(glm::length(top.normal), 1.0f, 1e-5f);
    EXPECT_NEAR(top.normal.y, 1.0f, 1e-5f) << "a level path keeps the rail top level";
    EXPECT_NEAR(top.position.y, 0.1f, 1e-5f);
    EXPECT_EQ(top.uv.x, 0.75f);
    // v counts from the spline's start, so growing the rail at its end never slides the texture.
    const float along =
        spline.ClosestDistance(0.5f * (mesh.vertices[k * 6].position + mesh.vertices[k * 6 + 5].position));
    EXPECT_NEAR(top.uv.y, 2.0f * along, 0.01f);
  }
  // The first ring starts at v = 2 times its distance along the spline, not at zero.
  EXPECT_NEAR(mesh.vertices.front().uv.y, 2.0f * spline.RelativeToDistance(0.25f), 1e-4f);
}

// One mesh is reused for all three builds, so each must replace the previous contents. A range of
// zero length must leave it empty, not keep the old rail.
TEST(SplineExtruder, RebuildReplacesTheMeshWhenTheRangeChanges) {
  const BezierSpline spline = test::SCurve();
  SplineExtruder extruder(RailProfile(), Range(0.0f, 0.5f));
  MeshData mesh;
  extruder.Build(spline, mesh);
  const std::size_t half = mesh.vertices.size();
  extruder.SetRange(0.0f, 1.0f);
  extruder.Build(spline, mesh);
  EXPECT_GT(mesh.vertices.size(), half);
  extruder.SetRange(0.5f, 0.5f);
  extruder.Build(spline, mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.indices.empty());
}

TEST(SplineExtruder, BadInputGivesAReasonAndAnEmptyMesh) {
  const BezierSpline good = test::SCurve();
  // The reversed range and the one-point spline pass Validate with an empty reason and still have
  // to give an empty mesh.
  const struct {
    SplineExtruder extruder;
    BezierSpline spline;
    const char* reason;  // from SplineExtruder::Validate; empty when the spline is at fault
  } cases[] = {
      {SplineExtruder({{{{0, 0}, {0, 1}}}}, Range(0, 1)), good, "an extrusion profile needs at least two points"},
      {SplineExtruder(RailProfile(), Range(0, 1, 0.0f)), good, "segment length must be a positive number, not 0"},
      {SplineExtruder({{{{0, 0}, {0, 0}}, {{1, 0}, {0, 1}}}}, Range(0, 1)), good, "profile point 0 has no normal"},
      {SplineExtruder(RailProfile(), Range(0.8f, 0.2f)), good, ""},
      {SplineExtruder(RailProfile(), Range(0, 1)), BezierSpline({{{1, 1, 1}}}), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.extruder.Validate(), c.reason);
    // Starts with a vertex and a triangle, so an empty result proves that Build cleared the mesh,
    // even for settings Validate refuses.
    MeshData mesh{{Vertex{}}, {0, 0, 0}};
    c.extruder.Build(c.spline, mesh);
    EXPECT_TRUE(mesh.vertices.empty()) << c.reason;
    EXPECT_TRUE(mesh.indices.empty()) << c.reason;
  }
}

}  // namespace
}  // namespace engine
