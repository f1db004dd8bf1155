#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends vertices and triangles. Triangles are turned to face their vertices' normals, so the
// shape code lists corners in cyclic order without tracking handedness.
class MeshWriter {
 public:
  explicit MeshWriter(MeshData& mesh) : mesh_(mesh) {}

  std::uint32_t Add(const Vertex& v) {
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& vs = mesh_.vertices;
    const glm::vec3 face = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
    const glm::vec3 wanted = vs[a].normal + vs[b].normal + vs[c].normal;
    if (glm::dot(face, wanted) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Flat quad from four corners in cyclic order, UVs from top-left clockwise.
  void FlatQuad(const std::array<glm::vec3, 4>& p, const glm::vec3& normal,
                const std::array<glm::vec2, 4>& uv = {glm::vec2(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
    std::array<std::uint32_t, 4> id{};
    for (int i = 0; i < 4; ++i) id[i] = Add({p[i], normal, uv[i]});
    Quad(id[0], id[1], id[2], id[3]);
  }

  // Rows of (segments + 1) vertices, closed round the axis by a duplicated seam column; quads
  // that collapse to a point at a pole become single triangles.
  void LatheGrid(int rows, int segments, std::uint32_t first) {
    const int columns = segments + 1;
    for (int r = 0; r + 1 < rows; ++r)
      for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = first + r * columns + s, b = a + 1, c = a + columns + 1, d = a + columns;
        const bool topPole = Same(a, b), bottomPole = Same(c, d);
        if (topPole && bottomPole) continue;
        if (topPole)
          Triangle(a, c, d);
        else if (bottomPole)
          Triangle(a, b, c);
        else
          Quad(a, b, c, d);
      }
  }

 private:
  bool Same(std::uint32_t a, std::uint32_t b) const {
    return glm::length(mesh_.vertices[a].position - mesh_.vertices[b].position) < 1e-6f;
  }
  MeshData& mesh_;
};

struct Face {
  glm::vec3 normal, right, up;  // right x up == normal, so corners run counter-clockwise
};

constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// The six flat faces of a box of half size `half`, each spanning `inner` (half) across: all of
// the face for a plain cube, the part inside the bevels for a bevelled block.
void BoxFaces(MeshWriter& w, const glm::vec3& half, const glm::vec3& inner) {
  for (const Face& f : kFaces) {
    const glm::vec3 c = f.normal * half, r = f.right * inner, u = f.up * inner;
    w.FlatQuad({c - r + u, c + r + u, c + r - u, c - r - u}, f.normal);
  }
}

// Point on the face (axis, sign) of a bevelled box: on the face plane, at the inner corner
// picked by the signs of the other two axes.
glm::vec3 BevelPoint(const glm::vec3& half, const glm::vec3& inner, const glm::vec3& signs, int axis) {
  glm::vec3 p = signs * inner;
  p[axis] = signs[axis] * half[axis];
  return p;
}

void BevelEdges(MeshWriter& w, const glm::vec3& half, const glm::vec3& inner) {
  for (int k = 0; k < 3; ++k) {  // k is the axis the edge runs along
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    for (float si : {-1.0f, 1.0f})
      for (float sj : {-1.0f, 1.0f}) {
        glm::vec3 lo(0.0f), hi(0.0f);
        lo[i] = hi[i] = si;
        lo[j] = hi[j] = sj;
        lo[k] = -1.0f;
        hi[k] = 1.0f;
        glm::vec3 n(0.0f);
        n[i] = si;
        n[j] = sj;
        w.FlatQuad({BevelPoint(half, inner, lo, i), BevelPoint(half, inner, hi, i), BevelPoint(half, inner, hi, j),
                    BevelPoint(half, inner, lo, j)},
                   glm::normalize(n));
      }
  }
}

void BevelCorners(MeshWriter& w, const glm::vec3& half, const glm::vec3& inner) {
  for (int c = 0; c < 8; ++c) {
    const glm::vec3 s((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f);
    const glm::vec3 n = glm::normalize(s);
    std::array<std::uint32_t, 3> id{};
    for (int axis = 0; axis < 3; ++axis) id[axis] = w.Add({BevelPoint(half, inner, s, axis), n, {0.5f, 0.5f}});
    w.Triangle(id[0], id[1], id[2]);
  }
}

// One ring row of a lathe: a circle of `radius` at height y, normals given by (ring, ny) so
// sides and spherical caps share the code.
void LatheRow(MeshWriter& w, int segments, float radius, float y, float normalRing, float normalY, float v) {
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
    const glm::vec3 n = glm::normalize(dir * normalRing + glm::vec3(0, normalY, 0));
    w.Add({dir * radius + glm::vec3(0, y, 0), n, {static_cast<float>(s) / segments, v}});
  }
}

void Cap(MeshWriter& w, int segments, float radius, float y, float ny) {
  const std::uint32_t centre = w.Add({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  const std::uint32_t first = centre + 1;
  for (int s = 0; s < segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float cosA = std::cos(a), sinA = std::sin(a);
    w.Add({{cosA * radius, y, -sinA * radius}, {0, ny, 0}, {0.5f + 0.5f * cosA, 0.5f - 0.5f * sinA}});
  }
  for (int s = 0; s < segments; ++s) w.Triangle(centre, first + s, first + (s + 1) % segments);
}

}  // namespace

MeshData MeshBuilder::Cube(const glm::vec3& size) {
  MeshData mesh;
  MeshWriter w(mesh);
  const glm::vec3 h = size * 0.5f;
  BoxFaces(w, h, h);
  return mesh;
}

MeshData MeshBuilder::BevelledBlock(const glm::vec3& size, float bevel) {
  const glm::vec3 half = size * 0.5f;
  bevel = std::min(bevel, std::min({half.x, half.y, half.z}) * 0.99f);
  if (bevel <= 0.0f) return Cube(size);
  MeshData mesh;
  MeshWriter w(mesh);
  const glm::vec3 inner = half - glm::vec3(bevel);
  BoxFaces(w, half, inner);
  BevelEdges(w, half, inner);
  BevelCorners(w, half, inner);
  return mesh;
}

MeshData MeshBuilder::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData mesh;
  MeshWriter w(mesh);
  const float h = height * 0.5f;
  LatheRow(w, segments, radius, h, 1.0f, 0.0f, 0.0f);
  LatheRow(w, segments, radius, -h, 1.0f, 0.0f, 1.0f);
  w.LatheGrid(2, segments, 0);
  Cap(w, segments, radius, h, 1.0f);
  Cap(w, segments, radius, -h, -1.0f);
  return mesh;
}

MeshData MeshBuilder::Sphere(float radius, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  MeshData mesh;
  MeshWriter w(mesh);
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    const float ring = (r == 0 || r == rings) ? 0.0f : std::sin(theta);  // exact poles, so they are detected
    const float v = static_cast<float>(r) / rings;
    LatheRow(w, segments, radius * ring, radius * std::cos(theta), ring, std::cos(theta), v);
  }
  w.LatheGrid(rings + 1, segments, 0);
  return mesh;
}

MeshData MeshBuilder::Capsule(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const int capRings = std::max(2, segments / 4);
  const float body = std::max(0.0f, height * 0.5f - radius);  // half height of the straight part
  const float total = 2.0f * (body + radius);
  MeshData mesh;
  MeshWriter w(mesh);
  int rows = 0;
  for (int half = 0; half < 2; ++half) {
    // A straight part of zero length would leave a band of zero-area triangles: skip its row.
    for (int r = (half == 1 && body == 0.0f) ? 1 : 0; r <= capRings; ++r) {
      const float theta = kPi * 0.5f * static_cast<float>(r + half * capRings) / capRings;
      const bool pole = (half == 0 && r == 0) || (half == 1 && r == capRings);
      const float ring = pole ? 0.0f : std::sin(theta);
      const float y = radius * std::cos(theta) + (half == 0 ? body : -body);
      LatheRow(w, segments, radius * ring, y, ring, std::cos(theta), (total * 0.5f - y) / total);
      ++rows;
    }
  }
  w.LatheGrid(rows, segments, 0);
  return mesh;
}

MeshData MeshBuilder::Plane(float width, float depth, int divisions) {
  divisions = std::max(divisions, 1);
  MeshData mesh;
  MeshWriter w(mesh);
  const int n = divisions + 1;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const glm::vec2 t(static_cast<float>(x) / divisions, static_cast<float>(z) / divisions);
      w.Add({{(t.x - 0.5f) * width, 0.0f, (t.y - 0.5f) * depth}, {0, 1, 0}, t});
    }
  for (int z = 0; z < divisions; ++z)
    for (int x = 0; x < divisions; ++x) {
      const std::uint32_t a = z * n + x;
      w.Quad(a, a + 1, a + n + 1, a + n);
    }
  return mesh;
}

MeshData MeshBuilder::Quad(float width, float height) {
  MeshData mesh;
  MeshWriter w(mesh);
  const float x = width * 0.5f, y = height * 0.5f;
  w.FlatQuad({glm::vec3(-x, y, 0), {x, y, 0}, {x, -y, 0}, {-x, -y, 0}}, {0, 0, 1});
  return mesh;
}

}  // namespace engine
