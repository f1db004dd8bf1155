#pragma once
// A sparkle that pops up on its element now and then: every `period` seconds of game time
// (the first after `delay`) the element grows from nothing to `size`, turning, and shrinks back
// within `duration` seconds; between twinkles its scale is 0, so it draws nothing. Put it on a
// small star image over a coin picture for the coin's shine. It only touches its own object's
// scale and z rotation, and only while a twinkle is on.
#include "engine/core/Behaviour.h"

namespace engine {

class Twinkle final : public Behaviour {
  ORVANE_COMPONENT(Twinkle)

 public:
  float period = 2.4f;     // seconds from the start of one twinkle to the next
  float delay = 0.0f;      // seconds of the period before the first
  float duration = 0.45f;  // seconds one twinkle lasts
  float size = 1.0f;       // scale at its peak
  float turn = 90.0f;      // degrees turned over one twinkle

  void Reflect(Visitor& v) override;
  std::string Validate() const override;

  // The scale `t` seconds after a twinkle began: a smooth rise to size at the middle and back,
  // 0 outside [0, duration].
  static float ScaleAt(float t, float duration, float size);
  // Seconds since the current twinkle began at game time `time` (may exceed duration).
  float PhaseAt(double time) const;

  void OnEnable() override;
  void Update() override;

 private:
  void Show(float scale, float degrees);
  bool shown_ = true;  // the scale is not 0; the first frame hides the element
};

}  // namespace engine
