/*
 * Answers position, direction and frame queries by distance along a chain of cubic pieces. Edits
 * only change the points and mark the cache dirty; the next query that needs it rebuilds the
 * pieces and the distance table together through EnsureTable. A query then clamps or wraps its
 * distance, turns it into a piece index and a curve parameter, and evaluates that piece. The
 * relative variants convert to a distance first and share the same path.
 */
#include "engine/motion/BezierSpline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const BezierPoint& p) { return IsFinite(p.position) && IsFinite(p.inHandle) && IsFinite(p.outHandle); }

CubicBezier Piece(const BezierPoint& from, const BezierPoint& to) {
  return CubicBezier::FromControlPoints(from.position, from.position + from.outHandle, to.position + to.inHandle,
                                        to.position);
}

// The threshold is on the squared length, so vectors shorter than about 1e-7 take the fallback. A
// NaN length fails the comparison and takes it too.
glm::vec3 NormalizedOr(glm::vec3 v, glm::vec3 fallback) {
  const float lengthSquared = glm::dot(v, v);
  return lengthSquared > 1e-14f ? v / std::sqrt(lengthSquared) : fallback;
}

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

// No MarkDirty is needed here: dirty_ starts true, so the first query builds the table, and the
// revision starts at 0.
BezierSpline::BezierSpline(std::vector<BezierPoint> points, bool closed)
    : points_(std::move(points)), closed_(closed) {}

void BezierSpline::SetPoints(std::vector<BezierPoint> points) {
  points_ = std::move(points);
  MarkDirty();
}

bool BezierSpline::SetPoint(std::size_t index, const BezierPoint& point) {
  if (index >= points_.size()) return false;
  points_[index] = point;
  MarkDirty();
  return true;
}

void BezierSpline::AddPoint(const BezierPoint& point) {
  points_.push_back(point);
  MarkDirty();
}

bool BezierSpline::InsertPoint(std::size_t index, const BezierPoint& point) {
  if (index > points_.size()) return false;
  points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(index), point);
  MarkDirty();
  return true;
}

bool BezierSpline::RemovePoint(std::size_t index) {
  if (index >= points_.size()) return false;
  points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
  MarkDirty();
  return true;
}

void BezierSpline::SetClosed(bool closed) {
  // Setting the same value is not an edit: the revision stays put, so owners of derived data do
  // not rebuild for nothing.
  if (closed == closed_) return;
  closed_ = closed;
  MarkDirty();
}

std::vector<BezierPoint> BezierSpline::TransformedPoints(const glm::mat4& m) const {
  // The 3x3 part drops the translation. Handles are offsets, so moving the path by (5, 0, 0) must
  // shift each position and leave the handles alone.
  const glm::mat3 linear(m);
  std::vector<BezierPoint> points = points_;
  for (BezierPoint& p : points) {
    p.position = glm::vec3(m * glm::vec4(p.position, 1.0f));
    p.inHandle = linear * p.inHandle;
    p.outHandle = linear * p.outHandle;
  }
  return points;
}

std::string BezierSpline::Validate() const {
  if (points_.size() < 2) return "a spline needs at least two points";
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (!IsFinite(points_[i])) return fmt::format("point {} has a coordinate that is not a finite number", i);
  }
  return {};
}

void BezierSpline::MarkDirty() {
  // The two track different things: dirty_ is cleared by the next rebuild, while revision_ only
  // counts up, so outside owners can compare it with the value they last saw.
  dirty_ = true;
  ++revision_;
}

std::size_t BezierSpline::SegmentCount() const {
  if (points_.size() < 2) return 0;
  // A closed path has one more piece, from the last point back to the first: 4 points give 4
  // pieces closed and 3 open.
  return closed_ ? points_.size() : points_.size() - 1;
}

void BezierSpline::EnsureTable() const {
  if (!dirty_) return;
  const std::size_t count = SegmentCount();
  segments_.clear();
  segments_.reserve(count);
  // The modulo matters only for the closing piece, where i + 1 equals the point count and wraps to
  // point 0. The table numbers its pieces in this same order, so its segment indices are valid in
  // segments_.
  for (std::size_t i = 0; i < count; ++i) segments_.push_back(Piece(points_[i], points_[(i + 1) % points_.size()]));
  table_.Build(segments_);
  dirty_ = false;
}

float BezierSpline::Length() const {
  EnsureTable();
  return table_.Length();
}

float BezierSpline::ClampDistance(float distance) const {
  const float length = Length();
  // Written as a negated comparison so that a NaN length is caught along with zero. A NaN distance
  // would pass through clamp and fmod unchanged.
  if (!(length > 0.0f) || std::isnan(distance)) return 0.0f;
  if (!closed_) return std::clamp(distance, 0.0f, length);
  // Infinity clamps to an end of an open path, but has no place on a loop, and fmod would turn it
  // into NaN.
  if (!std::isfinite(distance)) return 0.0f;
  const float wrapped = std::fmod(distance, length);
  // fmod keeps the sign of the distance, so negatives need one length added. On a loop of length
  // 10, 23 becomes 3, -3 becomes 7 and 10 itself becomes 0.
  return wrapped < 0.0f ? wrapped + length : wrapped;
}

float BezierSpline::DistanceToRelative(float distance) const {
  const float length = Length();
  if (!(length > 0.0f) || std::isnan(distance)) return 0.0f;
  return std::clamp(distance / length, 0.0f, 1.0f);
}

float BezierSpline::RelativeToDistance(float relative) const {
  if (std::isnan(relative)) return 0.0f;
  // On a closed path, 1 gives the full length, which ClampDistance later wraps to 0, the same
  // point of the loop.
  return std::clamp(relative, 0.0f, 1.0f) * Length();
}

SplineParameter BezierSpline::ParameterAt(float distance) const {
  // ClampDistance runs first and goes through Length, which refreshes the table before the lookup
  // reads it.
  return table_.ParameterAtDistance(ClampDistance(distance));
}

glm::vec3 BezierSpline::PositionAtDistance(float distance) const {
  EnsureTable();
  if (segments_.empty()) return points_.empty() ? glm::vec3(0.0f) : points_.front().position;
  const SplineParameter p = ParameterAt(distance);
  return segments_[static_cast<std::size_t>(p.segment)].Position(p.t);
}

// Indexes segments_ directly, so callers must have built the table and ruled out an empty chain.
glm::vec3 BezierSpline::TangentAt(SplineParameter parameter) const {
  const CubicBezier& piece = segments_[static_cast<std::size_t>(parameter.segment)];
  const glm::vec3 derivative = piece.Derivative(parameter.t);
  if (glm::dot(derivative, derivative) > 1e-12f) return glm::normalize(derivative);
  // A zero handle stalls the curve at its end; the direction it leaves in is still well defined,
  // so look a little either side, then at the whole piece.
  constexpr float kStep = 1e-3f;
  const glm::vec3 ahead = piece.Position(std::min(parameter.t + kStep, 1.0f));
  const glm::vec3 behind = piece.Position(std::max(parameter.t - kStep, 0.0f));
  const glm::vec3 chord = piece.Position(1.0f) - piece.Position(0.0f);
  // Tried in order: the local direction, the piece's end-to-end chord, then +Z when the piece has
  // collapsed to a point.
  return NormalizedOr(ahead - behind, NormalizedOr(chord, kForward));
}

glm::vec3 BezierSpline::TangentAtDistance(float distance) const {
  EnsureTable();
  if (segments_.empty()) return kForward;
  return TangentAt(ParameterAt(distance));
}

SplineFrame BezierSpline::FrameAtDistance(float distance, glm::vec3 up) const {
  EnsureTable();
  if (segments_.empty()) return SplineFrame::Make(PositionAtDistance(distance), kForward, up);
  const SplineParameter p = ParameterAt(distance);  // one lookup serves position and tangent
  return SplineFrame::Make(segments_[static_cast<std::size_t>(p.segment)].Position(p.t), TangentAt(p), up);
}

glm::quat BezierSpline::RotationAtDistance(float distance, glm::vec3 up) const {
  return FrameAtDistance(distance, up).Rotation();
}

glm::vec3 BezierSpline::PositionAtRelative(float relative) const {
  return PositionAtDistance(RelativeToDistance(relative));
}

glm::vec3 BezierSpline::TangentAtRelative(float relative) const {
  return TangentAtDistance(RelativeToDistance(relative));
}

SplineFrame BezierSpline::FrameAtRelative(float relative, glm::vec3 up) const {
  return FrameAtDistance(RelativeToDistance(relative), up);
}

glm::quat BezierSpline::RotationAtRelative(float relative, glm::vec3 up) const {
  return RotationAtDistance(RelativeToDistance(relative), up);
}

float BezierSpline::ClosestDistance(glm::vec3 point) const {
  EnsureTable();
  const auto positions = table_.Positions();
  const auto distances = table_.Distances();
  if (positions.size() < 2) return 0.0f;
  // Nearest point on the sampled polyline first: global, so a path doubling back cannot trap it.
  float bestSquared = std::numeric_limits<float>::max();
  float bestDistance = 0.0f;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    const glm::vec3 chord = positions[i + 1] - positions[i];
    const float chordSquared = glm::dot(chord, chord);
    // Projects the point onto the chord as a fraction s, held within its ends. A zero-length chord
    // uses its start, which avoids dividing 0 by 0.
    const float s =
        chordSquared > 0.0f ? std::clamp(glm::dot(point - positions[i], chord) / chordSquared, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 offset = point - (positions[i] + s * chord);
    const float squared = glm::dot(offset, offset);
    if (squared < bestSquared) {
      bestSquared = squared;
      // Carries the fraction over to path distance: s = 0.25 between samples at 6 and 8 gives 6.5.
      // This treats speed as even within the interval, an error RefineClosest then reduces.
      bestDistance = distances[i] + s * (distances[i + 1] - distances[i]);
    }
  }
  return RefineClosest(point, bestDistance);
}

float BezierSpline::RefineClosest(glm::vec3 point, float distance) const {
  // The polyline sits within a hair of the curve; a couple of steps along the tangent close the
  // gap. A step is kept only if it brings the curve nearer, so it can never make things worse.
  for (int step = 0; step < 3; ++step) {
    const glm::vec3 offset = point - PositionAtDistance(distance);
    // The tangent has unit length, so the dot product is a distance to travel: offset (0.2, 1, 0)
    // against tangent (1, 0, 0) moves 0.2 forward. Clamping keeps the step on an open path and
    // lets it cross the seam of a closed one.
    const float next = ClampDistance(distance + glm::dot(offset, TangentAtDistance(distance)));
    const glm::vec3 nextOffset = point - PositionAtDistance(next);
    if (glm::dot(nextOffset, nextOffset) >= glm::dot(offset, offset)) break;
    distance = next;
  }
  return distance;
}

}  // namespace engine
