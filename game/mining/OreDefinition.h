#pragma once
// One kind of ore piece: the material that shows it.
#include "engine/core/Reflect.h"
#include "game/mining/RendererLook.h"

namespace Orvane {

struct OreDefinition {
  MaterialLook oreMaterial;

  void Reflect(engine::Visitor& v) { v("oreMaterial", oreMaterial); }
};

}  // namespace Orvane
