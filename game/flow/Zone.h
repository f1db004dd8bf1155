#pragma once
// One stretch of the world, built from a template: its mining terrains, its rail and station, and
// a transition rail towards where the next zone will stand. The zone's root carries this behaviour
// and a trigger volume covering the zone; the player (tag "Player") entering it makes the zone
// current, leaving it unloads the zone's terrains and starts creating the next zone, one child
// per frame, placed so that its rail begins where this zone's transition rail ends.
//
// What other features read of a zone (its identity, its rail, the current zone, the enter and exit
// events) is its ZoneView base; IsFirstZoneLoaded lives for the process like that record.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/spine/ZoneView.h"

namespace Orvane {

class MiningTerrain;

class Zone : public ZoneView {
  ORVANE_COMPONENT(Zone)
 public:
  static constexpr const char* kLastZoneKey = "LastZone";
  static constexpr const char* kSetupSuffix = "-Setup";
  static constexpr float kDeactivateAfter = 5.0f;  // seconds after the next entry into a zone
  static constexpr float kDestroyAfter = 30.0f;

  // Whether the first zone of the run has been loaded; cleared when the game scene loads again
  // (by ZoneLoader), so the start zone of a reloaded scene loads in one frame too.
  static inline bool IsFirstZoneLoaded = false;
  static Zone* Current() { return static_cast<Zone*>(current_.Get()); }
  static Zone* Last() { return static_cast<Zone*>(last_.Get()); }

  glm::vec3 PlayerLocalStartPos{0.0f};  // where the miner starts, zone-local units
  int IronAmount = 0;                   // iron still to spread at first set-up
  int MinIronPerBlock = 1, MaxIronPerBlock = 3;
  int GoldAmount = 0;
  int MinGoldPerBlock = 1, MaxGoldPerBlock = 2;

  // Every designer field, the ZoneView's included.
  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // Run-time state.
  int totalOfBlocks = 0;
  std::vector<engine::Ref<MiningTerrain>> miningTerrains;
  int miningTerrainsLoaded = 0;

  // Loads every active terrain under the zone: in this frame, or a picture row per frame.
  void Load(bool instant);
  // A terrain placed `qty` iron through its own layout: that much less is spread.
  void ReportIronAlreadyPut(int qty);
  void MiningTerrainLoaded();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Where the next zone is created: the end of TransitionSpline plus `offset`, the Next template
  // root minus the start of its Spline. Without the splines the template root sits relative to
  // this zone (offset = the template root position, target = this zone + offset).
  glm::vec3 NextZonePosition(glm::vec3& offset) const;

 private:
  void Enter();
  void Exit();
  void ScheduleClearing(Zone& zone);
  void SpreadOres();
  engine::Routine CreateNextZone();

  std::uint64_t load_ = 0;  // the load in progress: its terrains' reports count, older ones not
};

}  // namespace Orvane
