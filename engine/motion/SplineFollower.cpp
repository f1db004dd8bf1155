/*
 * Advances a distance along a spline and writes the resulting pose to the object's transform.
 * Update moves the distance, wraps or clamps it, then calls Place; Awake and SetDistance go
 * through Place too. The moving_ flag gates Update, while reported_ holds back repeat end events
 * until SetDistance clears it.
 */
#include "engine/motion/SplineFollower.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

Event<SplineFollower&>& SplineFollower::OnEndReached() {
  static Event<SplineFollower&> event;
  return event;
}

void SplineFollower::Awake() {
  moving_ = autoStart;
  Place();
}

void SplineFollower::Follow(Spline& path, float startDistance) {
  spline = &path;
  SetDistance(startDistance);
  moving_ = true;
}

void SplineFollower::SetDistance(float d) {
  distance = d;
  reported_ = false;
  Place();
}

float SplineFollower::RelativePosition() const {
  const Spline* path = spline.Get();
  if (!path) return 0.0f;
  // A distance set past a lap still names a point on a closed path.
  return path->DistanceToRelative(path->Closed() ? path->WorldSpline().ClampDistance(distance) : distance);
}

bool SplineFollower::PastEnd(float length) const { return speed >= 0.0f ? distance >= length : distance <= 0.0f; }

void SplineFollower::Update() {
  Spline* path = spline.Get();
  if (!path || !moving_) return;
  const float length = path->Length();
  distance += speed * Time::deltaTime();
  if (path->Closed() || length <= 0.0f) {
    // Laps wrap round, so the distance stays within one lap and keeps its float precision.
    if (path->Closed()) distance = path->WorldSpline().ClampDistance(distance);
    Place();
    return;
  }
  const bool ended = PastEnd(length);
  // With length 10, distance 9.9 and a step of 0.3, the sum 10.2 counts as ended and lands on 10.
  distance = std::clamp(distance, 0.0f, length);
  Place();
  if (!ended) return;
  moving_ = false;
  if (reported_) return;
  // Both flags change before the events go out, so a handler may call Follow without its restart
  // being overwritten.
  reported_ = true;
  EndReached.Raise(*this);
  OnEndReached().Raise(*this);
}

void SplineFollower::Place() {
  const Spline* path = spline.Get();
  if (!path) return;
  Transform& t = GetTransform();
  if (!orient) {
    t.SetPosition(path->PositionAtDistance(distance));
    return;
  }
  // Backwards travel faces backwards.
  glm::quat rotation = path->RotationAtDistance(distance, up);
  // Multiplying on the right turns about the path frame's own Y axis, so a tilted up direction is
  // kept.
  if (speed < 0.0f) rotation = rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  t.SetPositionAndRotation(path->PositionAtDistance(distance), rotation);
}

ORVANE_REGISTER_COMPONENT(SplineFollower);

}  // namespace engine
