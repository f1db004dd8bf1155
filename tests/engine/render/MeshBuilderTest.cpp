/*
 * Checks the generated primitive meshes by geometry instead of by stored vertex lists. Closed
 * shapes go through one parameterised test that looks for holes and flipped triangles, checks each
 * triangle and normal, and compares the enclosed volume with a formula. The plane and the quad
 * have no inside, so they get the triangle check and a look at their normals. Vertex counts and
 * bounds are tested apart, with numbers worked out by hand.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Vertices are split along hard edges and UV seams, so edges are compared between welded
// positions: a closed surface has every directed edge exactly once and its reverse once.
std::vector<int> WeldIds(const MeshData& m) {
  std::map<std::tuple<long, long, long>, int> ids;
  std::vector<int> out;
  for (const Vertex& v : m.vertices) {
    // Positions are rounded to a grid of 0.0001 units, so 0.5 becomes 5000. Corners that two faces
    // computed with slightly different rounding then normally share a key, where comparing the
    // floats directly would report a hole.
    const auto key = std::make_tuple(std::lround(v.position.x * 1e4), std::lround(v.position.y * 1e4),
                                     std::lround(v.position.z * 1e4));
    // For a known key emplace inserts nothing and returns the entry already there, so the first id
    // stays. New positions are numbered 0, 1, 2 and so on, because the size is read before the
    // insertion.
    out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
  }
  return out;
}

// Describes the first fault found, or returns an empty string for a closed surface, so that a
// failing EXPECT_EQ prints the reason. Each triangle adds its edges 0-1, 1-2 and 2-0 in winding
// order; two neighbours wound the same way run along their shared edge in opposite directions.
std::string ClosedSurfaceFault(const MeshData& m) {
  const std::vector<int> id = WeldIds(m);
  std::map<std::pair<int, int>, int> edges;
  for (std::size_t t = 0; t < m.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) edges[{id[m.indices[t + e]], id[m.indices[t + (e + 1) % 3]]}]++;
  for (const auto& [edge, count] : edges) {
    // Two uses in one direction mean that a neighbour is flipped or that triangles overlap.
    if (count != 1) return "edge used " + std::to_string(count) + " times in one direction";
    if (!edges.count({edge.second, edge.first})) return "edge without a neighbour (hole or flipped triangle)";
  }
  return "";
}

// Sums the signed volumes of the tetrahedra between the origin and each triangle. On a closed
// surface the parts outside the shape cancel out. Triangles wound counter-clockwise as seen from
// outside give a positive sum, so a mesh turned inside out comes out negative and misses its
// expected volume.
float SignedVolume(const MeshData& m) {
  float v = 0.0f;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                    c = m.vertices[m.indices[t + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return v;
}

// Every triangle has area, faces the way its vertex normals point, and normals are unit.
void ExpectSoundTriangles(const MeshData& m) {
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product is twice the triangle's area. A failing ASSERT returns from this helper
    // alone; the calling test carries on.
    ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3 << " faces inwards";
  }
  for (const Vertex& v : m.vertices) {
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    ASSERT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
  }
}

// Adds up the parts of a bevelled box: the inner box, six slabs of depth b on its faces, twelve
// edge prisms with a cross-section of b * b / 2, and eight corner tetrahedra of b * b * b / 6. For
// {1, 2, 3} and 0.1 that is 4.032 + 1.744 + 0.108 + 0.0013, about 5.885 against 6 for the plain
// box.
float BevelledVolume(glm::vec3 s, float b) {
  const glm::vec3 i = s - 2.0f * b;  // sizes of the flat faces
  return i.x * i.y * i.z + 2.0f * b * (i.y * i.z + i.x * i.z + i.x * i.y) + 2.0f * b * b * (i.x + i.y + i.z) +
         8.0f * b * b * b / 6.0f;
}

// The base is n triangles with two sides of length r around the centre. With r = 0.5, h = 2 and n
// = 12 this gives 1.5, while the round cylinder holds about 1.57.
float PrismVolume(float r, float h, int n) { return 0.5f * n * r * r * std::sin(2.0f * kPi / n) * h; }

struct ClosedCase {
  std::string name;
  // A function rather than a finished mesh, so the builder runs inside the test and not while the
  // tests are being registered.
  std::function<MeshData()> build;
  float volume;
  float tolerance;  // relative; curved shapes are polygons
};

// GoogleTest finds this overload through the namespace of ClosedCase and prints the name for a
// failing case; without it the output would be the raw bytes of the struct.
void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

class ClosedMeshes : public testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedMeshes, AreClosedOutwardAndHoldTheirVolume) {
  const ClosedCase& c = GetParam();
  const MeshData m = c.build();
  // An empty mesh would pass the loops below without a single check.
  ASSERT_FALSE(m.indices.empty());
  EXPECT_EQ(ClosedSurfaceFault(m), "");
  ExpectSoundTriangles(m);
  // Convex, centred on the origin: every normal points away from the centre.
  for (const Vertex& v : m.vertices) EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
  EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
}

// The expected volumes are those of the shapes actually built. The coarse sphere is two pyramids
// of height 1 on a triangle of area 3 * sqrt(3) / 4, which makes sqrt(3) / 2. The capsule's height
// includes its caps, so 3.0 with radius 0.5 leaves a straight part of 2.0. The names become part
// of the test names and must be unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedMeshes,
    testing::Values(
        ClosedCase{"Cube",
                   [] {
                     return MeshBuilder::Cube({1, 2, 3});
                   },
                   6.0f, 1e-5f},
        ClosedCase{"Bevelled",
                   [] {
                     return MeshBuilder::BevelledBlock({1, 2, 3}, 0.1f);
                   },
                   BevelledVolume({1, 2, 3}, 0.1f), 1e-4f},
        // A bevel past half the smallest side is clamped, never inverted.
        ClosedCase{"BevelClamped",
                   [] {
                     // The expected bevel of 0.495 leaves flat faces 1 - 2 * 0.495 = 0.01 wide, so
                     // they keep some area.
                     return MeshBuilder::BevelledBlock({1, 1, 1}, 5.0f);
                   },
                   BevelledVolume({1, 1, 1}, 0.495f), 1e-3f},
        ClosedCase{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 12); }, PrismVolume(0.5f, 2.0f, 12),
                   1e-4f},
        ClosedCase{"CylinderMinSegments", [] { return MeshBuilder::Cylinder(1.0f, 1.0f, 1); },
                   PrismVolume(1.0f, 1.0f, 3), 1e-4f},
        ClosedCase{"Sphere", [] { return MeshBuilder::Sphere(2.0f, 24, 48); }, 4.0f / 3.0f * kPi * 8.0f, 0.02f},
        // Two bands of three segments: a double pyramid on a triangle.
        ClosedCase{"SphereCoarse", [] { return MeshBuilder::Sphere(1.0f, 2, 3); }, std::sqrt(3.0f) / 2.0f, 1e-4f},
        ClosedCase{"Capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 32); },
                   kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f, 0.02f},
        // No straight part left: a sphere, with no zero-area band.
        ClosedCase{"CapsuleAllCaps", [] { return MeshBuilder::Capsule(0.5f, 0.4f, 32); }, 4.0f / 3.0f * kPi * 0.125f,
                   0.03f}),
    [](const testing::TestParamInfo<ClosedCase>& info) { return info.param.name; });

TEST(MeshBuilder, CountsMatchTheirShape) {
  // Six faces with four corners each: corners are not shared between faces, since each face needs
  // its own normal.
  EXPECT_EQ(MeshBuilder::Cube(1.0f).vertices.size(), 24u);
  EXPECT_EQ(MeshBuilder::Cube(1.0f).TriangleCount(), 12u);
  // 6 faces + 12 edge strips (2 triangles each) + 8 corner triangles.
  EXPECT_EQ(MeshBuilder::BevelledBlock(glm::vec3(1.0f), 0.1f).TriangleCount(), 6u * 2 + 12u * 2 + 8u);
  // Three cells a side need 4 * 4 vertices and 3 * 3 * 2 triangles.
  EXPECT_EQ(MeshBuilder::Plane(4, 4, 3).vertices.size(), 16u);
  EXPECT_EQ(MeshBuilder::Plane(4, 4, 3).TriangleCount(), 18u);
  EXPECT_EQ(MeshBuilder::Cylinder(1, 1, 8).TriangleCount(), 8u * 2 + 8u * 2);
  // Without a bevel the block has a plain cube's 24 vertices, with no strips of zero width.
  EXPECT_EQ(MeshBuilder::BevelledBlock(glm::vec3(1.0f), 0.0f).vertices.size(), 24u);
}

TEST(MeshBuilder, BoundsAreTheRequestedSize) {
  // The bevel is cut out of the box and adds nothing to its size.
  const Aabb cube = MeshBuilder::BevelledBlock({1, 2, 3}, 0.2f).Bounds();
  EXPECT_EQ(cube.min, glm::vec3(-0.5f, -1.0f, -1.5f));
  EXPECT_EQ(cube.max, glm::vec3(0.5f, 1.0f, 1.5f));
  const Aabb capsule = MeshBuilder::Capsule(0.5f, 3.0f, 16).Bounds();
  EXPECT_NEAR(capsule.min.y, -1.5f, 1e-5f);
  EXPECT_NEAR(capsule.max.y, 1.5f, 1e-5f);
  const Aabb plane = MeshBuilder::Plane(4, 6, 2).Bounds();
  EXPECT_EQ(plane.min, glm::vec3(-2, 0, -3));
  EXPECT_EQ(plane.max, glm::vec3(2, 0, 3));
}

TEST(MeshBuilder, OpenSurfacesFaceTheirNormalWithImageUpright) {
  const MeshData plane = MeshBuilder::Plane(2, 2, 4);
  ExpectSoundTriangles(plane);
  for (const Vertex& v : plane.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));

  const MeshData quad = MeshBuilder::Quad(2, 1);
  ExpectSoundTriangles(quad);
  ASSERT_EQ(quad.vertices.size(), 4u);
  for (const Vertex& v : quad.vertices) {
    EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
    // The image's top-left (uv 0,0) sits at the quad's top-left.
    if (v.position.x < 0 && v.position.y > 0) {
      // The second texture coordinate grows downwards, as the rows of a picture stored from the
      // top do.
      EXPECT_EQ(v.uv, glm::vec2(0, 0));
    }
  }
}

}  // namespace
}  // namespace engine
