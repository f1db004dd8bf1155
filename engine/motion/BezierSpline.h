#pragma once
// A path through control points joined by cubic Bézier pieces, measured by distance.
//
// Handles are offsets from their point, in the spline's own space: a piece from point A to point B
// uses A.position, A.position + A.outHandle, B.position + B.inHandle, B.position. A smooth point
// has inHandle = -outHandle (scaled); zero handles give a sharp corner. Content writes a point as
//   {"position": [x, y, z], "inHandle": [x, y, z], "outHandle": [x, y, z]}
// with the handles as those same offsets.
//
// Queries are by distance along the path (units of the spline's space), so a follower moving at a
// fixed distance per second moves at a fixed speed whatever the handles. Open splines clamp
// distances to [0, Length()]; closed splines wrap them. Relative positions r are distance / Length
// with r clamped to [0, 1].
//
// The distance table is rebuilt lazily on the first query after an edit, so const queries may
// write the cache: do not query one spline from several threads while it has unsaved edits.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/motion/ArcLengthTable.h"
#include "engine/motion/CubicBezier.h"
#include "engine/motion/SplineFrame.h"

namespace engine {

struct BezierPoint {
  glm::vec3 position{0.0f};
  glm::vec3 inHandle{0.0f};   // offset from position towards the previous point
  glm::vec3 outHandle{0.0f};  // offset from position towards the next point

  void Reflect(Visitor& v) {
    v("position", position);
    v("inHandle", inHandle);
    v("outHandle", outHandle);
  }
};

class BezierSpline {
 public:
  BezierSpline() = default;
  explicit BezierSpline(std::vector<BezierPoint> points, bool closed = false);

  // Editing. Index-taking calls return false and change nothing for an index out of range.
  void SetPoints(std::vector<BezierPoint> points);
  bool SetPoint(std::size_t index, const BezierPoint& point);
  void AddPoint(const BezierPoint& point);
  bool InsertPoint(std::size_t index, const BezierPoint& point);  // index == PointCount() appends
  bool RemovePoint(std::size_t index);
  void SetClosed(bool closed);

  const std::vector<BezierPoint>& Points() const { return points_; }
  // The points carried through an affine matrix (handles by its linear part); Bézier pieces map
  // exactly under such a matrix, so these describe the moved path.
  std::vector<BezierPoint> TransformedPoints(const glm::mat4& m) const;
  std::size_t PointCount() const { return points_.size(); }
  bool Closed() const { return closed_; }
  // Counts edits, so owners of derived data (extruded meshes) can tell when to rebuild.
  std::uint64_t Revision() const { return revision_; }

  // Empty when usable; otherwise what is wrong, for content errors.
  std::string Validate() const;

  // With fewer than two points the length is 0 and every position is the first point (or the origin).
  float Length() const;
  float ClampDistance(float distance) const;  // clamp (open) or wrap (closed) into [0, Length()]
  float DistanceToRelative(float distance) const;
  float RelativeToDistance(float relative) const;

  glm::vec3 PositionAtDistance(float distance) const;
  glm::vec3 TangentAtDistance(float distance) const;  // unit; +Z where the path has no direction
  SplineFrame FrameAtDistance(float distance, glm::vec3 up = {0.0f, 1.0f, 0.0f}) const;
  glm::quat RotationAtDistance(float distance, glm::vec3 up = {0.0f, 1.0f, 0.0f}) const;

  glm::vec3 PositionAtRelative(float relative) const;
  glm::vec3 TangentAtRelative(float relative) const;
  SplineFrame FrameAtRelative(float relative, glm::vec3 up = {0.0f, 1.0f, 0.0f}) const;
  glm::quat RotationAtRelative(float relative, glm::vec3 up = {0.0f, 1.0f, 0.0f}) const;

  // Distance of the point on the path nearest to `point`. Scans the whole table (a few
  // microseconds on a 20-point spline): for snapping and placement, not for every object each frame.
  float ClosestDistance(glm::vec3 point) const;

 private:
  void MarkDirty();
  void EnsureTable() const;
  std::size_t SegmentCount() const;
  SplineParameter ParameterAt(float distance) const;
  glm::vec3 TangentAt(SplineParameter parameter) const;
  float RefineClosest(glm::vec3 point, float distance) const;

  std::vector<BezierPoint> points_;
  bool closed_ = false;
  std::uint64_t revision_ = 0;
  mutable bool dirty_ = true;
  mutable std::vector<CubicBezier> segments_;
  mutable ArcLengthTable table_;
};

}  // namespace engine
