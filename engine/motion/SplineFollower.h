#pragma once
// Moves its object along a Spline at a fixed speed in world units per second, turning it to
// face the direction of travel. It stops at the end of an open spline (or at the start when the
// speed is negative) and reports that once, through its own EndReached and the static
// OnEndReached; moving it away from the end (SetDistance, Follow) arms the report again. On a
// closed spline it laps for ever, its distance wrapping round into [0, Length()).
//   {"type": "SplineFollower", "spline": "Track", "distance": 0, "speed": 3, "autoStart": true}
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/motion/Spline.h"

namespace engine {

class SplineFollower : public Behaviour {
  ORVANE_COMPONENT(SplineFollower)
 public:
  Ref<Spline> spline;
  float distance = 0.0f;  // world units from the spline's start
  float speed = 1.0f;     // world units per second; negative runs backwards
  bool autoStart = true;  // moving from the first frame; otherwise waits for Play
  bool orient = true;     // face along the tangent, +Y towards `up`
  glm::vec3 up{0.0f, 1.0f, 0.0f};

  void Reflect(Visitor& v) override {
    v("spline", spline);
    v("distance", distance);
    v("speed", speed);
    v("autoStart", autoStart);
    v("orient", orient);
    v("up", up);
  }

  // Any follower that reached an end, and this follower's own report.
  static Event<SplineFollower&>& OnEndReached();
  Event<SplineFollower&> EndReached;

  // Puts the follower on a spline at a distance and starts moving.
  void Follow(Spline& path, float startDistance = 0.0f);
  void Play() { moving_ = true; }
  void Pause() { moving_ = false; }
  bool IsMoving() const { return moving_; }
  bool AtEnd() const { return reported_; }
  void SetDistance(float d);
  float RelativePosition() const;

  void Awake() override;
  void Update() override;

 private:
  void Place();
  bool PastEnd(float length) const;

  bool moving_ = false;
  bool reported_ = false;
};

}  // namespace engine
