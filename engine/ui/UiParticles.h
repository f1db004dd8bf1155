#pragma once
// Draws the ParticleSystem of its object on the canvas, each particle a sprite quad of the UI
// atlas, in the element's drawing order. The system simulates in its local space, read as canvas
// units from the element's pivot with +y pointing up the screen; the element's own rotation and
// scale (and its parents') carry the whole spray, so turning the element aims it. Sizes are canvas
// units; colours multiply `color`. While it is on, the 3D view leaves the system alone.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiPart.h"

namespace engine {

class UiParticles final : public Behaviour, public UiPart {
  ORVANE_COMPONENT(UiParticles)

 public:
  std::string sprite;  // name in the sprite list; empty = plain squares
  Color color;         // tint over the particles' own colours

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Particles; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  ParticleSystem* System() const { return system_.Get(); }

 private:
  Ref<ParticleSystem> system_;
};

}  // namespace engine
