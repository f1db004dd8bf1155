/*
 * Answers static time queries from the clocks of the current World, which must exist. During a
 * fixed step, time and deltaTime report the fixed clock, so shared code works in both Update and
 * FixedUpdate.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
TimeState& Clock() { return World::Current().Clock(); }
}  // namespace

double Time::time() { return Clock().inFixedStep ? Clock().fixedTime : Clock().time; }
float Time::deltaTime() { return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
double Time::unscaledTime() { return Clock().unscaledTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return Clock().realtimeSinceStartup; }
float Time::timeScale() { return Clock().timeScale; }
// A negative scale becomes 0, which stops game time rather than reversing it.
void Time::SetTimeScale(float scale) { Clock().timeScale = scale < 0.0f ? 0.0f : scale; }
long Time::frameCount() { return Clock().frameCount; }

}  // namespace engine
