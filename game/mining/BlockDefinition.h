#pragma once
// One kind of mining block, as a designer writes it in a block table: hit points, the looks of
// the body, the broken inside and an iron-bearing body, and the pooled effect shown on each hit.
#include <string>

#include "engine/core/Reflect.h"
#include "game/mining/RendererLook.h"

namespace Orvane {

struct BlockDefinition {
  double blockHp = 3.0;             // hit points of a fresh block
  MaterialLook blockMaterial;       // body and intact top
  MaterialLook rockInsideMaterial;  // broken surface of a damaged top
  MaterialLook ironBlockMaterial;   // body of a block that holds iron
  std::string hitEffectName;        // pool id of the effect shown on every hit; empty for none

  void Reflect(engine::Visitor& v) {
    v("blockHp", blockHp);
    v("blockMaterial", blockMaterial);
    v("rockInsideMaterial", rockInsideMaterial);
    v("ironBlockMaterial", ironBlockMaterial);
    v("hitEffectName", hitEffectName);
  }
};

}  // namespace Orvane
