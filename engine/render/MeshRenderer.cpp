/*
 * Keeps a mesh renderer registered with the RenderSystem while enabled and tells when its resolved
 * handles are stale.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(MeshRenderer);

// If MarkMaterialDirty moves the revision from 0 to 1, a slot resolved at 0 differs and yields
// true. The run-time revision counts only while a run-time mesh is set.
bool MeshRenderer::NeedsResolve() const {
  return !slot_.resolved || slot_.resolvedMaterial != materialRevision_ ||
         (runtime_ && slot_.resolvedRuntime != runtimeRevision_);
}

void MeshRenderer::OnEnable() { GetObject().GetWorld()->GetSubsystem<RenderSystem>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (auto* s = GetObject().GetWorld()->FindSubsystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace engine
