#include "game/train/RailSpawner.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/store/StoreService.h"
#include "game/flow/Zone.h"

namespace Orvane {

Zone* RailSpawner::Zone() const {
  if (!zone_) zone_ = GetObject().GetComponentInParent<Orvane::Zone>();
  return zone_.Get();
}

std::string RailSpawner::ZoneID() const {
  const Orvane::Zone* z = Zone();
  return z ? z->ID : std::string();
}

bool RailSpawner::IsLastSegment() const {
  const Orvane::Zone* z = Zone();
  return z && currentSegment >= z->NumberOfSegments - 1;
}

void RailSpawner::SetupRailPositions() {
  Orvane::Zone* z = Zone();
  if (!z) return;
  if (!spline) spline = z->Spline;
  if (!spline || z->NumberOfSegments <= 0) return;
  z->SegmentDivision = 1.0f / static_cast<float>(z->NumberOfSegments);
  z->SplineTotalDistance = spline->Length();
  z->SegmentLength = z->SplineTotalDistance * z->SegmentDivision;
}

void RailSpawner::Awake() { SetupRailPositions(); }

void RailSpawner::Start() {
  const Orvane::Zone* z = Zone();
  if (!z) return;
  const int saved = engine::Store().GetInt(z->ID + kCurrentSegmentSuffix, z->StartingSegment);
  currentSegment = std::clamp(saved, 0, std::max(z->NumberOfSegments, 0));
}

ORVANE_REGISTER_COMPONENT(RailSpawner);

}  // namespace Orvane
