/*
 * Copies a look's settings onto a renderer field by field, then marks its material dirty so that
 * the new values are taken up.
 */
#include "game/mining/RendererLook.h"

namespace Orvane {

void MeshLook::ApplyTo(engine::MeshRenderer& renderer) const {
  renderer.mesh = mesh;
  renderer.bevel = bevel;
  renderer.segments = segments;
  renderer.MarkMaterialDirty();
}

void MaterialLook::ApplyTo(engine::MeshRenderer& renderer) const {
  renderer.color = color;
  if (renderer.texture != texture) renderer.texture = texture;  // equal paths keep their buffer
  renderer.lit = lit;
  renderer.MarkMaterialDirty();
}

}  // namespace Orvane
