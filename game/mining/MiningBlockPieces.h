#pragma once
// The root of a mining block's pieces, a template of their own (templates/MiningBlockPieces.json):
// the body column (its vertical scale is the block's state, its mesh child on its base), the iron
// veins, the top piece and the two renderers a kind recolours. A block that names the template
// (MiningBlock::pieces) makes a copy under itself the first time it needs its pieces as objects
// and takes these as its blockObject, ironOresObject, topObject, topObjRenderer and blockRenderer.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace Orvane {

class MiningBlockPieces : public engine::Component {
  ORVANE_COMPONENT(MiningBlockPieces)
 public:
  engine::Ref<engine::Object> body;
  engine::Ref<engine::Object> veins;
  engine::Ref<engine::Object> top;
  engine::Ref<engine::MeshRenderer> topRenderer;
  engine::Ref<engine::MeshRenderer> bodyRenderer;

  void Reflect(engine::Visitor& v) override {
    v("body", body);
    v("veins", veins);
    v("top", top);
    v("topRenderer", topRenderer);
    v("bodyRenderer", bodyRenderer);
  }
};

}  // namespace Orvane
