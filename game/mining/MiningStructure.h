#pragma once
// A breakable formation of loose parts that the miner hammers like a block. It breaks by hit
// count: each hit knocks its topmost parts off and shakes what stands; the last hit scatters a
// fixed number of ore pieces around it, announces it as mined and removes it after a delay.
// Structures are placed in a scene or made by a RespawnableSpot; they are not pooled.
//
// Template shape: the root carries this behaviour and its collider (mineCollider, on the
// miner's mining layer); partsParent holds the parts, each a kinematic Rigidbody with a collider.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "game/mining/MiningBlock.h"

namespace Orvane {

class MiningStructure final : public MiningBlock {
  ORVANE_COMPONENT(MiningStructure)
 public:
  std::string ore = "Iron";        // kind given when broken
  int oreAward = 5;                // pieces given when broken
  int hitsToBreak = 3;             // hits needed; also the hit points
  float forceToFall = 3.0f;        // horizontal speed of a knocked-off part away from the centre, units/s
  float timeAfterBreak = 2.0f;     // seconds before knocked-off parts sink away and a broken structure goes
  float oreSpawnHeightMin = 0.5f;  // height range above the structure where ore appears, units
  float oreSpawnHeightMax = 1.5f;
  float oreSpawnRadius = 1.0f;  // horizontal distance from the structure where ore appears, units
  engine::Ref<engine::Object> partsParent;
  engine::SceneEvent onDestroyedEvent;                // when it breaks
  engine::SceneEvent onRemovedEvent;                  // just before the broken structure is removed
  std::vector<engine::Ref<engine::Rigidbody>> parts;  // standing, highest first
  int partsPerHit = 1;
  bool initialized = false;

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // One hit; damage is ignored.
  void GetHit(double damage, const glm::vec3& point, const glm::vec3& normal) override;
  // Reads state as the fraction of hits still needed (as CurrentState reports it): the parts of
  // the hits already taken are switched off, and a state of 0 switches the structure off.
  void SetState(float state) override;
  // Collects the parts and sorts them, highest first (once).
  void SetupParts();
  void SetShakeRoot(engine::Object* root) { blockRoot = root; }
  void SetAsBroken();
  // -1 when a is higher, 1 when b is higher, 0 at equal height.
  static int SortObjectsByY(const engine::Rigidbody& a, const engine::Rigidbody& b);

  void Awake() override;

 private:
  engine::Routine Despawn(std::vector<engine::Ref<engine::Rigidbody>> objs, float time);
  engine::Routine Despawn(float time);
  void CollectParts(engine::Object& object);
  void KnockOff(int count, std::vector<engine::Ref<engine::Rigidbody>>& fallen);
  void Break();

  engine::Ref<engine::Collider> mineCollider;
};

}  // namespace Orvane
