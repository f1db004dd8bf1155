#pragma once
// One running tween in the TweenSystem's pool. Plain data, reused slot by slot, so starting a
// tween writes into storage reserved up front.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/Easing.h"
#include "engine/motion/InlineFunction.h"
#include "engine/motion/TweenMath.h"

namespace engine {

// What a tween writes. Shake and jump write positions too; "replace" compares channels.
enum class TweenProperty : std::uint8_t { Position, LocalPosition, Rotation, LocalRotation, Scale, Value };
enum class TweenShape : std::uint8_t { Line, Jump, Shake };

using TweenCallback = InlineFunction<void()>;
using TweenValueSetter = InlineFunction<void(float)>;

struct TweenRecord {
  Ref<Object> target;
  bool bound = false;      // has a target: stops silently once the target is destroyed
  bool alive = false;      // false once finished or killed; the slot is swept on the next step
  bool finishing = false;  // off the active list, its completion due later in this step
  bool started = false;    // the delay has passed and the start value is captured
  bool unscaled = false;   // runs on the real clock, ignoring timeScale
  bool snapping = false;   // shake offsets rounded to whole units
  TweenProperty property = TweenProperty::Position;
  TweenShape shape = TweenShape::Line;
  Ease ease = Ease::OutQuad;
  const AnimationCurve* curve = nullptr;  // a designer curve replaces the ease; must outlive the tween
  float delay = 0.0f;                     // seconds before the tween starts moving
  float duration = 0.0f;                  // seconds of movement
  float elapsed = 0.0f;                   // seconds since the tween was created, delay included
  glm::vec3 from{0.0f}, to{0.0f};
  glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
  float jumpHeight = 0.0f;
  int jumps = 1;
  ShakeSettings shake;
  TweenValueSetter setter;  // Value tweens
  TweenCallback onComplete;
  std::uint32_t generation = 1;
};

}  // namespace engine
