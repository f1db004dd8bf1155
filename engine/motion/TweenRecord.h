#pragma once
// One running tween in the TweenSystem's pool, kept as two records in two parallel arrays: the
// motion a frame's step reads and writes (target, ends, clock, ease), packed close together so the
// step walks one dense array, and the extras it reads only for some shapes or once in a tween's
// life (rotations, jump and shake settings, a designer curve, the setter and completion, the
// handle's generation). Plain data, reused slot by slot, so starting a tween writes into storage
// reserved up front.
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

struct TweenMotion {
  Ref<Object> target;
  glm::vec3 from{0.0f}, to{0.0f};
  float elapsed = 0.0f;   // seconds since the tween was created, delay included
  float duration = 0.0f;  // seconds of movement
  float delay = 0.0f;     // seconds before the tween starts moving
  Ease ease = Ease::OutQuad;
  TweenProperty property = TweenProperty::Position;
  TweenShape shape = TweenShape::Line;
  bool bound : 1 = false;      // has a target: stops silently once the target is destroyed
  bool alive : 1 = false;      // false once finished or killed; the slot is swept on the next step
  bool finishing : 1 = false;  // off the active list, its completion due later in this step
  bool started : 1 = false;    // the delay has passed and the start value is captured
  bool unscaled : 1 = false;   // runs on the real clock, ignoring timeScale
  bool curved : 1 = false;     // the extras' designer curve replaces the ease

  // A straight move or scale with a built-in ease: its step reads nothing of the extras.
  bool Plain() const {
    return shape == TweenShape::Line && !curved &&
           (property == TweenProperty::Position || property == TweenProperty::LocalPosition ||
            property == TweenProperty::Scale);
  }
};

struct TweenExtras {
  glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
  const AnimationCurve* curve = nullptr;  // must outlive the tween
  float jumpHeight = 0.0f;
  int jumps = 1;
  ShakeSettings shake;
  bool snapping = false;    // shake offsets rounded to whole units
  TweenValueSetter setter;  // Value tweens
  TweenCallback onComplete;
  std::uint32_t generation = 1;
};

}  // namespace engine
