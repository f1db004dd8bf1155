/*
 * Derives the element's scale and turn from the game clock on each Update, so no elapsed time is
 * stored. PhaseAt finds the place in the period, ScaleAt the size there, and Show applies both.
 */
#include "engine/ui/Twinkle.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

void Twinkle::Reflect(Visitor& v) {
  v("period", period);
  v("delay", delay);
  v("duration", duration);
  v("size", size);
  v("turn", turn);
}

std::string Twinkle::Validate() const {
  // Written as a negated comparison so that NaN fails too; PhaseAt divides by period.
  if (!(period > 0.0f)) return "period must be > 0 seconds";
  if (!(duration > 0.0f) || duration > period) return "duration must be > 0 seconds and at most the period";
  return {};
}

float Twinkle::ScaleAt(float t, float duration, float size) {
  if (t <= 0.0f || t >= duration) return 0.0f;
  // Sine squared starts and ends with zero slope; a quarter of the way through it gives half of
  // size.
  const float s = std::sin(glm::pi<float>() * t / duration);
  return size * s * s;
}

float Twinkle::PhaseAt(double time) const {
  const double since = time - static_cast<double>(delay);
  const double p = static_cast<double>(period);
  // floor also wraps times before the delay: time 0, delay 1 and period 2.4 give 1.4.
  return static_cast<float>(since - std::floor(since / p) * p);
}

// Makes the next Update write the transform even between twinkles.
void Twinkle::OnEnable() { shown_ = true; }

void Twinkle::Update() {
  const float t = PhaseAt(Time::time());
  const float scale = ScaleAt(t, duration, size);
  if (scale <= 0.0f && !shown_) return;  // between twinkles nothing changes
  Show(scale, turn * glm::clamp(t / duration, 0.0f, 1.0f));
}

void Twinkle::Show(float scale, float degrees) {
  Transform& transform = GetObject().GetTransform();
  transform.SetLocalScale({scale, scale, 1.0f});
  transform.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  shown_ = scale > 0.0f;
}

ORVANE_REGISTER_COMPONENT(Twinkle);

}  // namespace engine
