#pragma once
// A scroll view that only its scrollbar scrolls: dragging its content does nothing.
#include "engine/ui/ScrollRect.h"

namespace KobResources::KobUtils {

class NoDragScrollRect final : public engine::ScrollRect {
  ORVANE_COMPONENT(NoDragScrollRect)

 protected:
  bool DragsContent() const override { return false; }
};

}  // namespace KobResources::KobUtils
