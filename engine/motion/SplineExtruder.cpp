/*
 * Turns a spline and a 2D profile into an indexed triangle mesh. Build checks both inputs,
 * converts the relative range to distances, adds one ring of vertices per sample and then joins
 * neighbouring rings with quads. The strips rely on the ring layout: point j of ring k has index k
 * * perRing + j, so rings must be added in order, one vertex per profile point.
 */
#include "engine/motion/SplineExtruder.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

bool SamePlace(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  // Compares squared length, so 1e-12 means closer than a millionth of a unit.
  return glm::dot(d, d) < 1e-12f;
}

// Sweeping edge e forward gives faces whose counter-clockwise normal is e turned a quarter turn
// anticlockwise in the profile plane; when the profile's normals point the other way the strip is
// wound the other way round.
bool StripFacesLeftOfEdge(const ProfilePoint& from, const ProfilePoint& to) {
  const glm::vec2 edge = to.position - from.position;
  const glm::vec2 left{-edge.y, edge.x};
  // An edge of (1, 0) has left (0, 1); two normals of (0, 1) give 2, so true. Listing the points
  // in reverse gives -2 and the other winding.
  return glm::dot(left, from.normal + to.normal) >= 0.0f;
}

void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, MeshData& out) {
  // Two triangles share the diagonal a-c. Corners must go round the quad in order, as that order
  // decides which side is the front.
  out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
}

}  // namespace

SplineExtruder::SplineExtruder(ExtrusionProfile profile, ExtrusionSettings settings)
    : profile_(std::move(profile)), settings_(settings) {}

void SplineExtruder::SetRange(float startRelative, float endRelative) {
  settings_.startRelative = startRelative;
  settings_.endRelative = endRelative;
}

std::string SplineExtruder::Validate() const {
  if (profile_.points.size() < 2) return "an extrusion profile needs at least two points";
  for (std::size_t i = 0; i < profile_.points.size(); ++i) {
    const ProfilePoint& p = profile_.points[i];
    if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.u))
      return fmt::format("profile point {} has a value that is not a finite number", i);
    // The negated test also rejects a NaN normal, since comparisons with NaN are false.
    if (!(glm::dot(p.normal, p.normal) > 1e-12f)) return fmt::format("profile point {} has no normal", i);
  }
  if (!(settings_.segmentLength > 0.0f) || !std::isfinite(settings_.segmentLength))
    return fmt::format("segment length must be a positive number, not {}", settings_.segmentLength);
  if (!std::isfinite(settings_.vPerUnit)) return "v per unit must be a finite number";
  return {};
}

MeshData SplineExtruder::Build(const BezierSpline& spline) const {
  MeshData mesh;
  Build(spline, mesh);
  return mesh;
}

void SplineExtruder::Build(const BezierSpline& spline, MeshData& out) const {
  out.Clear();
  if (!Validate().empty() || !spline.Validate().empty()) return;
  const float start = spline.RelativeToDistance(settings_.startRelative);
  const float end = spline.RelativeToDistance(settings_.endRelative);
  if (!(end > start)) return;
  // Rounding up keeps gaps no longer than segmentLength: 2.2 units at 0.5 gives 4.4, so 5 gaps of
  // 0.44 and 6 rings.
  const int gaps = std::max(1, static_cast<int>(std::ceil((end - start) / settings_.segmentLength)));
  const int rings = gaps + 1;
  const std::size_t perRing = profile_.points.size();
  out.vertices.reserve(static_cast<std::size_t>(rings) * perRing);
  out.indices.reserve(static_cast<std::size_t>(gaps) * perRing * 6);
  for (int k = 0; k < rings; ++k) {
    // Computed from k instead of summed step by step, so rounding errors do not pile up along the
    // path.
    const float distance = start + (end - start) * static_cast<float>(k) / static_cast<float>(gaps);
    AddRing(spline.FrameAtDistance(distance, settings_.up), distance * settings_.vPerUnit, out);
  }
  AddStrips(rings, out);
}

void SplineExtruder::AddRing(const SplineFrame& frame, float v, MeshData& out) const {
  for (const ProfilePoint& p : profile_.points) {
    Vertex vertex;
    vertex.position = frame.position + p.position.x * frame.right + p.position.y * frame.up;
    vertex.normal = glm::normalize(p.normal.x * frame.right + p.normal.y * frame.up);
    vertex.uv = {p.u, v};
    out.vertices.push_back(vertex);
  }
}

void SplineExtruder::AddStrips(int rings, MeshData& out) const {
  const auto& points = profile_.points;
  const auto perRing = static_cast<std::uint32_t>(points.size());
  // Four points make 3 edges when open and 4 when closed, where the modulo below leads the last
  // point back to point 0.
  const std::uint32_t edges = profile_.closed ? perRing : perRing - 1;
  for (std::uint32_t j = 0; j < edges; ++j) {
    const std::uint32_t next = (j + 1) % perRing;
    if (SamePlace(points[j].position, points[next].position)) continue;  // a hard edge, not a face
    const bool facesLeft = StripFacesLeftOfEdge(points[j], points[next]);
    for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(rings); ++k) {
      const std::uint32_t here = k * perRing;
      const std::uint32_t ahead = here + perRing;
      if (facesLeft) {
        AddQuad(here + j, here + next, ahead + next, ahead + j, out);
      } else {
        AddQuad(here + next, here + j, ahead + j, ahead + next, out);
      }
    }
  }
}

}  // namespace engine
