#pragma once
// One look of a block's top piece: its mesh and up to two materials. Entry 0 of a block's list is
// the intact top; the others are broken tops, one of which is picked on every damage.
#include "engine/core/Reflect.h"
#include "game/mining/RendererLook.h"

namespace Orvane {

struct TopObjectSettings {
  MeshLook mesh;
  MaterialLook material0;
  MaterialLook material1;  // for a top drawn with a second renderer

  void Reflect(engine::Visitor& v) {
    v("mesh", mesh);
    v("material0", material0);
    v("material1", material1);
  }
};

}  // namespace Orvane
