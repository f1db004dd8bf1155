/*
 * Holds editable local points and derives two cached curves from them, one in local and one in
 * world space. An edit only raises a revision number; the rebuild waits until a query asks for a
 * curve. The world curve is built from the local one and also depends on the transform's version.
 */
#include "engine/motion/Spline.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {

void Spline::Reflect(Visitor& v) {
  v("points", points_);
  v("closed", closed_);
  Touch();  // loading and copying write the fields directly
}

std::string Spline::Validate() const {
  if (points_.size() >= 2) return {};
  const std::string owner = HasObject() ? GetObject().Name() : std::string("?");
  return fmt::format("spline on '{}' needs at least two points, has {}", owner, points_.size());
}

void Spline::SetPoints(std::vector<BezierPoint> points) {
  points_ = std::move(points);
  Touch();
}

bool Spline::SetPoint(std::size_t index, const BezierPoint& point) {
  if (index >= points_.size()) return false;
  points_[index] = point;
  Touch();
  return true;
}

void Spline::SetClosed(bool closed) {
  closed_ = closed;
  Touch();
}

const BezierSpline& Spline::LocalSpline() const {
  if (localBuilt_ != localRevision_) {
    local_.SetPoints(points_);
    local_.SetClosed(closed_);
    localBuilt_ = localRevision_;
  }
  return local_;
}

const BezierSpline& Spline::WorldSpline() const {
  const BezierSpline& local = LocalSpline();
  const std::uint32_t version = HasObject() ? GetObject().GetTransform().Version() : 0;
  // Both stamps must match. The local revision starts at 1 and its stamp at 0, so the first query
  // builds even if the transform version is 0.
  if (worldBuiltLocal_ == localRevision_ && worldBuiltTransform_ == version) return world_;
  const glm::mat4 m = HasObject() ? GetObject().GetTransform().WorldMatrix() : glm::mat4(1.0f);
  world_.SetPoints(local.TransformedPoints(m));
  world_.SetClosed(closed_);
  worldBuiltLocal_ = localRevision_;
  worldBuiltTransform_ = version;
  ++worldRevision_;
  return world_;
}

std::uint64_t Spline::Revision() const {
  // Refreshes the cache first, because the counter rises on rebuild, not on edit.
  WorldSpline();
  return worldRevision_;
}

ORVANE_REGISTER_COMPONENT(Spline);

}  // namespace engine
