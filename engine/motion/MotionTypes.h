#pragma once
// The content types of this module (Spline, SplineFollower, SplineExtrusion, Animator,
// AnimatorScript, TweenPlayer components; AnimatorController and EaseCurve assets) register
// from their own sources. A static library only links the objects a program refers to, so a
// program that loads content calls this once at start-up to keep every motion type registered.
namespace engine {

void LinkMotionTypes();

}  // namespace engine
