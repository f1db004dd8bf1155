#pragma once
// A full-screen or overlay panel: a container whose direct children are its visible parts.
// Showing or hiding switches all those children, at once or after a delay of game time. A show
// and a hide do not cancel each other: the last one to finish decides.
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Orvane {

class ScreenUI : public engine::Behaviour {
  ORVANE_COMPONENT(ScreenUI)
 public:
  float delayShow = 0.0f;  // seconds of game time before showing
  float delayHide = 0.0f;  // seconds of game time before hiding

  void Reflect(engine::Visitor& v) override {
    v("delayShow", delayShow);
    v("delayHide", delayHide);
  }

  virtual void Hide();
  virtual void Show();
  // The screen's own object is not touched.
  void SetChildrenActive(bool active);

 protected:
  virtual engine::Routine DelayedHide(float delay);
  virtual engine::Routine DelayedShow(float delay);
};

}  // namespace Orvane
