#include "engine/motion/MotionTypes.h"

#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorScript.h"
#include "engine/motion/EaseCurve.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineExtrusion.h"
#include "engine/motion/SplineFollower.h"
#include "engine/motion/TweenPlayer.h"

namespace engine {

void LinkMotionTypes() {
  // Constructing one of each refers to its source (through its vtable), which holds the registration.
  const Spline spline;
  const SplineFollower follower;
  const SplineExtrusion extrusion;
  const Animator animator;
  const AnimatorScript script;
  const TweenPlayer player;
  const AnimatorController controller;
  const EaseCurve curve;
}

}  // namespace engine
