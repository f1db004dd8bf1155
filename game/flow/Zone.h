#pragma once
// One stretch of the world, built from a template: its mining terrains, its rail and station, and
// a transition rail towards where the next zone will stand. The zone's root carries this behaviour
// and a trigger volume covering the zone; the player (tag "Player") entering it makes the zone
// current, leaving it unloads the zone's terrains and starts creating the next zone, one child
// per frame, placed so that its rail begins where this zone's transition rail ends.
//
// The static record (Current, Last, IsFirstZoneLoaded, the two events) lives for the process;
// Current and Last read as null once their zone is destroyed.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/motion/Spline.h"
#include "engine/routine/Routine.h"

namespace Orvane {

class MiningTerrain;

class Zone : public engine::Behaviour {
  ORVANE_COMPONENT(Zone)
 public:
  static constexpr const char* kLastZoneKey = "LastZone";
  static constexpr const char* kSetupSuffix = "-Setup";
  static constexpr float kDeactivateAfter = 5.0f;  // seconds after the next entry into a zone
  static constexpr float kDestroyAfter = 30.0f;

  static inline engine::Event<Zone&> OnZoneEnter;
  static inline engine::Event<Zone&> OnZoneExit;
  // Whether the first zone of the run has been loaded; cleared when the game scene loads again
  // (by ZoneLoader), so the start zone of a reloaded scene loads in one frame too.
  static inline bool IsFirstZoneLoaded = false;
  static Zone* Current() { return current_.Get(); }
  static Zone* Last() { return last_.Get(); }

  std::string ID;                       // identity of the template; prefix of the zone's store keys
  engine::TemplateRef Next;             // the following zone's template; none for the last zone
  glm::vec3 PlayerLocalStartPos{0.0f};  // where the miner starts, zone-local units
  int IronAmount = 0;                   // iron still to spread at first set-up
  int MinIronPerBlock = 1, MaxIronPerBlock = 3;
  int GoldAmount = 0;
  int MinGoldPerBlock = 1, MaxGoldPerBlock = 2;
  int NumberOfSegments = 60;        // rail segments of the zone
  int StartingSegment = 0;          // segments counted as built from the start
  int IronToBuild = 1;              // iron per rail segment
  float InteractableRadius = 2.0f;  // reach of a segment's build area, units
  int SleepersPerSegment = 4;
  engine::Ref<engine::Spline> Spline;            // the zone's rail path
  engine::Ref<engine::Spline> TransitionSpline;  // from the end of the rail into the next zone

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // Written by the rail layout, read by the train.
  float SegmentDivision = 0.0f;      // 1 / NumberOfSegments
  float SplineTotalDistance = 0.0f;  // length of Spline, units
  float SegmentLength = 0.0f;        // SplineTotalDistance * SegmentDivision, units

  // Run-time state.
  int totalOfBlocks = 0;
  std::vector<engine::Ref<MiningTerrain>> miningTerrains;
  int miningTerrainsLoaded = 0;

  bool HasNext() const { return Next.Get() != nullptr; }
  // Loads every active terrain under the zone: in this frame, or a picture row per frame.
  void Load(bool instant);
  // A terrain placed `qty` iron through its own layout: that much less is spread.
  void ReportIronAlreadyPut(int qty);
  void MiningTerrainLoaded();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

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

  static inline engine::Ref<Zone> current_;
  static inline engine::Ref<Zone> last_;
  std::vector<engine::ScopedConnection> loadedLinks_;
};

}  // namespace Orvane
