#pragma once
// A car pulled by the train: its own spline follower, the gaps to its neighbours along the rail,
// and whether it is shown. A hidden wagon still rolls with the train, at zero scale.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/motion/Easing.h"
#include "engine/motion/SplineFollower.h"

namespace Orvane {

class Wagon : public engine::Behaviour {
  ORVANE_COMPONENT(Wagon)
 public:
  static constexpr float kShowTime = 1.0f;  // seconds of the grow / shrink animation

  bool isActive = true;
  float distanceBefore = 0.5f;                     // gap in front of the wagon, units along the rail
  float distanceAfter = 0.5f;                      // gap behind it, units along the rail
  engine::Ref<engine::SplineFollower> controller;  // its own when not set
  engine::Ease easing = engine::Ease::Linear;

  void Reflect(engine::Visitor& v) override;

  // The train may ask before this wagon is created, so an unset follower is looked up here.
  engine::SplineFollower* Controller() const {
    return controller ? controller.Get() : GetComponent<engine::SplineFollower>();
  }
  float DistanceBefore() const { return distanceBefore; }
  float DistanceAfter() const { return distanceAfter; }

  // Shown at scale 1 or hidden at scale 0, at once or over kShowTime with `easing`.
  void SetActive(bool b, bool animate);
  void SetActiveWithAnimation(bool b) { SetActive(b, true); }
  void SetActiveWithoutAnimation(bool b) { SetActive(b, false); }

  void Awake() final { OnCreated(); }
  void OnDestroy() final { OnDestroyed(); }

 protected:
  // The creation hook: applies the stored shown state without animation.
  virtual void OnCreated();
  virtual void OnDestroyed() {}
};

}  // namespace Orvane
