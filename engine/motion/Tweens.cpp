/*
 * Looks up the current world's TweenSystem on each call, caching nothing.
 */
#include "engine/motion/Tweens.h"

#include "engine/core/World.h"

namespace engine {

TweenSystem& Tweens::System() { return World::Current().GetSubsystem<TweenSystem>(); }

}  // namespace engine
