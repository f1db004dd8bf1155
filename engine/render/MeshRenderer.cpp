#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::SetRuntimeMesh(MeshData data) {
  runtime_ = std::make_shared<MeshData>(std::move(data));
  ++runtimeRevision_;
  ChangedSinceResolve();
}

void MeshRenderer::MarkMaterialDirty() {
  ++materialRevision_;
  ChangedSinceResolve();
}

// A registered renderer is looked up again at the next cull; one that is off is on joining.
void MeshRenderer::ChangedSinceResolve() {
  if (slot_.index < 0 || !HasObject()) return;
  if (World* world = GetObject().GetWorld())
    if (auto* system = world->FindSubsystem<RenderSystem>()) system->MarkForResolve(*this);
}

void MeshRenderer::OnEnable() { GetObject().GetWorld()->GetSubsystem<RenderSystem>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (auto* s = GetObject().GetWorld()->FindSubsystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace engine
