#pragma once
// Keeps one copy of a template alive at a spot: creates it when the spot is made (at once or
// after a first delay) and again timeToRespawn seconds after the last copy is gone. A copy
// carrying a MiningStructure shakes the spot itself when hit. A creation that is pending, the
// first one included, holds back the per-frame check, so a spot never makes two copies.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace Orvane {

class RespawnableSpot final : public engine::Behaviour {
  ORVANE_COMPONENT(RespawnableSpot)
 public:
  engine::TemplateRef spawnTemplate;
  engine::Ref<engine::Object> root;      // parent of the copy; the spot itself when unset
  float delayForFirstSpawn = 0.0f;       // seconds; 0 creates at once
  float timeToRespawn = 10.0f;           // seconds after the copy is gone
  bool underCooldownForRespawn = false;  // a creation is scheduled and not yet carried out

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // Creates the copy now, as a child of root at the spot's position and rotation.
  void CreateInstance();

  void Awake() override;
  void Update() override;
  // A routine that was waiting to create dies with the spot being switched off.
  void OnDisable() override { underCooldownForRespawn = false; }

 private:
  void ScheduleCreation(float delay);
};

}  // namespace Orvane
