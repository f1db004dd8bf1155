/*
 * Runs a label count as a routine that computes each value from the clock, so the frame rate does
 * not change its pace.
 */
#include "game/utils/TextLabelExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/utils/NumberText.h"

namespace KobResources::KobUtils {

engine::Routine TextLabelExtensions::AnimateValueChange(SetText text, double oldValue, double newValue,
                                                        float duration) {
  const double start = engine::Time::time();
  // A duration of zero or less skips the loop, so nothing is divided by it.
  while (duration > 0.0f && engine::Time::time() <= start + duration) {
    const double f = std::clamp((engine::Time::time() - start) / duration, 0.0, 1.0);
    // Counting from 0 to 5, halftime gives 2.5, shown as 2.
    text(NumberText::Display(std::nearbyint(oldValue + (newValue - oldValue) * f)));  // default mode: halves to even
    co_await engine::NextFrame();
  }
  text(NumberText::Display(newValue));
}

}  // namespace KobResources::KobUtils
