#pragma once
// A placeholder behaviour kept so content that names it still loads; it does nothing.
#include "engine/core/Behaviour.h"

namespace Orvane {

class Outlinne : public engine::Behaviour {
  ORVANE_COMPONENT(Outlinne)
};

}  // namespace Orvane
