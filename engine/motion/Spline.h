#pragma once
// A Bézier path on an object. Content lists the points in the object's local space:
//   {"type": "Spline", "closed": false,
//    "points": [{"position": [0, 0, 0], "inHandle": [0, 0, -1], "outHandle": [0, 0, 1]}, ...]}
// Queries answer in world space and measure distance in world units: the local points are
// carried through the object's transform (Bézier pieces survive that exactly), cached until the
// points or the transform change.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/motion/BezierSpline.h"

namespace engine {

class Spline : public Component {
  ORVANE_COMPONENT(Spline)
 public:
  void Reflect(Visitor& v) override;
  std::string Validate() const override;  // fewer than two points is a load error

  // Local-space points; edits at run time update the length.
  const std::vector<BezierPoint>& Points() const { return points_; }
  void SetPoints(std::vector<BezierPoint> points);
  bool SetPoint(std::size_t index, const BezierPoint& point);
  bool Closed() const { return closed_; }
  void SetClosed(bool closed);

  const BezierSpline& LocalSpline() const;
  const BezierSpline& WorldSpline() const;
  // Changes whenever the world-space path changes (points or transform).
  std::uint64_t Revision() const;

  float Length() const { return WorldSpline().Length(); }
  glm::vec3 PositionAtDistance(float d) const { return WorldSpline().PositionAtDistance(d); }
  glm::vec3 TangentAtDistance(float d) const { return WorldSpline().TangentAtDistance(d); }
  glm::quat RotationAtDistance(float d, glm::vec3 up = {0, 1, 0}) const {
    return WorldSpline().RotationAtDistance(d, up);
  }
  glm::vec3 PositionAtRelative(float r) const { return WorldSpline().PositionAtRelative(r); }
  glm::vec3 TangentAtRelative(float r) const { return WorldSpline().TangentAtRelative(r); }
  float DistanceToRelative(float d) const { return WorldSpline().DistanceToRelative(d); }
  float RelativeToDistance(float r) const { return WorldSpline().RelativeToDistance(r); }

 private:
  void Touch() { ++localRevision_; }

  std::vector<BezierPoint> points_;
  bool closed_ = false;
  std::uint64_t localRevision_ = 1;
  mutable std::uint64_t localBuilt_ = 0;
  mutable BezierSpline local_;
  mutable std::uint64_t worldBuiltLocal_ = 0;
  mutable std::uint32_t worldBuiltTransform_ = 0;
  mutable std::uint64_t worldRevision_ = 0;
  mutable BezierSpline world_;
};

}  // namespace engine
