#pragma once
// Bit tests of a 32-bit layer mask (layers 0 to 31).
#include "engine/core/Color.h"

namespace KobResources::KobUtils {

class LayerMaskExtensions {
 public:
  static bool Contains(engine::LayerMask mask, int layer) { return mask.value == (mask.value | (1u << layer)); }
  static bool DoesNotContain(engine::LayerMask mask, int layer) { return !Contains(mask, layer); }
};

}  // namespace KobResources::KobUtils
