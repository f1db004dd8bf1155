#include "engine/motion/MotionTypes.h"

#include <typeinfo>

#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorScript.h"
#include "engine/motion/EaseCurve.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineExtrusion.h"
#include "engine/motion/SplineFollower.h"
#include "engine/motion/TweenPlayer.h"

namespace engine {
namespace {
// Type information lives beside each type's first out-of-line virtual, in the source that also
// registers the type: naming it makes the linker keep that source.
const std::type_info* const kTypes[] = {
    &typeid(Spline),         &typeid(SplineFollower), &typeid(SplineExtrusion),    &typeid(Animator),
    &typeid(AnimatorScript), &typeid(TweenPlayer),    &typeid(AnimatorController), &typeid(EaseCurve)};
const std::type_info* volatile gKept = nullptr;  // volatile: the stores below cannot be dropped
}  // namespace

void LinkMotionTypes() {
  for (const std::type_info* t : kTypes) gKept = t;
}

}  // namespace engine
