#pragma once
// What the features below the zone read of it: its identity, its rail's layout, which zone the
// player is in, and the announcements of the player entering and leaving one. The zone behaviour
// itself (Zone, in flow) derives from this, keeps the record and alone raises the two events; the
// rail and the train read the layout from here without knowing what else a zone does.
//
// The static record (Current, Last, the two events) lives for the process; Current and Last read
// as null once their zone is destroyed.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"
#include "engine/motion/Spline.h"

namespace Orvane {

class Zone;

class ZoneView : public engine::Behaviour {
 public:
  static inline engine::Signal<Zone, ZoneView&> OnZoneEnter;
  static inline engine::Signal<Zone, ZoneView&> OnZoneExit;
  static ZoneView* Current() { return current_.Get(); }
  static ZoneView* Last() { return last_.Get(); }

  std::string ID;                   // identity of the template; prefix of the zone's store keys
  engine::TemplateRef Next;         // the following zone's template; none for the last zone
  int NumberOfSegments = 60;        // rail segments of the zone
  int StartingSegment = 0;          // segments counted as built from the start
  int IronToBuild = 1;              // iron per rail segment
  float InteractableRadius = 2.0f;  // reach of a segment's build area, units
  int SleepersPerSegment = 4;
  engine::Ref<engine::Spline> Spline;            // the zone's rail path
  engine::Ref<engine::Spline> TransitionSpline;  // from the end of the rail into the next zone

  // Written by the rail layout, read by the train.
  float SegmentDivision = 0.0f;      // 1 / NumberOfSegments
  float SplineTotalDistance = 0.0f;  // length of Spline, units
  float SegmentLength = 0.0f;        // SplineTotalDistance * SegmentDivision, units

  bool HasNext() const { return Next.Get() != nullptr; }

 private:
  friend Zone;
  static inline engine::Ref<ZoneView> current_;
  static inline engine::Ref<ZoneView> last_;
};

}  // namespace Orvane
