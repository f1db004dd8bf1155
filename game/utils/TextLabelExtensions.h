#pragma once
// Counting a label from one whole number to another over seconds of game time. The label is any
// text sink (the engine's text component will be one): the routine hands it each new text.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace KobResources::KobUtils {

class TextLabelExtensions {
 public:
  using SetText = std::function<void(const std::string&)>;
  // Each frame: the integer nearest (halves to even) to old + (new - old) * elapsed / duration;
  // at the end the new value itself.
  static engine::Routine AnimateValueChange(SetText text, double oldValue, double newValue, float duration);
};

}  // namespace KobResources::KobUtils
