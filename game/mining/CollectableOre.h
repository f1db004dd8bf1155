#pragma once
// An ore piece: pops out of a hit block, lies on the ground until the player walks over it, and
// is then counted into the backpack (by the miner, on OnBlockCollected) while its pickup child
// credits one unit of the currency named after the kind. The same piece, in backpack mode, is
// what the miner throws at rails and wagons. Every piece is a pooled copy of "BaseOre"; the kind
// only decides its material and the currency its pickup credits.
//
// Template shape: the root carries this behaviour, a Rigidbody and a collider; backpackRenderer
// is the visible mesh; collectable is the pickup child with its trigger volume.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/mining/OreTable.h"

namespace Orvane::CoinUI {
class CurrencyCollectable;
}

namespace Orvane {

class CollectableOre : public engine::Behaviour {
  ORVANE_COMPONENT(CollectableOre)
 public:
  static constexpr const char* kPoolId = "BaseOre";

  // A piece lying on the ground was picked up.
  static inline engine::Event<CollectableOre&> OnBlockCollected;

  engine::AssetRef<OreTable> oreTable;
  float timeBeforeCollect = 0.7f;  // seconds a freshly dropped piece cannot be picked up
  engine::Ref<engine::MeshRenderer> backpackRenderer;
  engine::Ref<CoinUI::CurrencyCollectable> collectable;
  engine::SceneEvent stackFullEvent;    // run by BeNotCollected
  float sideVelocityCap = 6.0f;         // bound on the squared horizontal speed, units^2/s^2
  float sideVelocityCapSqr = 2.44949f;  // the horizontal speed a too-fast piece is slowed to: sqrt of the cap
  std::string oreName;
  bool collected = false;
  bool onGround = false;

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  const std::string& OreName() const { return oreName; }
  bool CanBeCollected() const { return onGround && !collected; }

  // A switched-on piece of kind `name` from the pool, in backpack mode when isBackpack, ground
  // mode otherwise, its pickup crediting `name`. Null when the pool has no piece.
  static CollectableOre* GetOre(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                                bool isBackpack);

  // Physics on, collider on, pickup off; pickable timeBeforeCollect seconds later.
  void SetAsGround();
  // Kinematic, collider off, pickup off: carried by code, never picked up.
  void SetAsBackpack();
  // Material and name of a kind from oreTable; an unknown kind is logged and both stay.
  void SetAsOre(const std::string& name);
  void SetCollectable(bool on);
  void SetCurrency(const std::string& currency);
  // A velocity change, whatever the mass.
  void AddForce(const glm::vec3& direction);
  // Picked up: raises OnBlockCollected once, only for a piece that lies pickable.
  void BeCollected();
  // Freezes the piece where it is (its own routines stop), pickable again, and runs stackFullEvent.
  void BeNotCollected();
  void SetSideVelocityCap(float cap);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void OnPickup();
  void SetKinematic(bool kinematic);

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> col;
  double pickableAt_ = -1.0;  // game time the ground delay ends; < 0 while none runs
};

}  // namespace Orvane
