#pragma once
// The zone's rail builder as the train sees it: the frontier (the one segment that can be paid
// for now) and the zone measures derived from the rail spline. Lays out the zone's segment
// measures when created and restores the frontier at start.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/motion/Spline.h"

namespace Orvane {

class Zone;

class RailSpawner : public engine::Behaviour {
  ORVANE_COMPONENT(RailSpawner)
 public:
  static constexpr const char* kCurrentSegmentSuffix = "-CurrentSegment";

  engine::Ref<engine::Spline> spline;  // the zone's rail spline; the zone's Spline when not set
  int currentSegment = 0;              // the buildable segment; the segment count once all are built

  void Reflect(engine::Visitor& v) override { v("spline", spline); }

  int CurrentSegment() const { return currentSegment; }
  bool IsLastSegment() const;
  Orvane::Zone* Zone() const;
  std::string ZoneID() const;
  void SetupRailPositions();

  void Awake() override;
  void Start() override;

 private:
  mutable engine::Ref<Orvane::Zone> zone_;
};

}  // namespace Orvane
