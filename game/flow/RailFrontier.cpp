/*
 * Finds the segment to be paid for and what it owes, keeping no state: each call starts again from
 * the current zone and train.
 */
#include "game/flow/RailFrontier.h"

#include "engine/core/Object.h"
#include "game/economy/BuyableInteractable.h"
#include "game/flow/Zone.h"
#include "game/train/RailSegment.h"
#include "game/train/RailSpawner.h"
#include "game/train/Train.h"

namespace Orvane {

RailSpawner* RailFrontier::Rail() {
  Zone* zone = Zone::Current();
  if (!zone) return nullptr;
  const Train* train = Train::Instance();
  RailSpawner* rail = train ? train->currentRailSpawner.Get() : nullptr;
  // A train still on another zone's rail doesn't count; the search below then takes over.
  if (rail && rail->Zone() == zone) return rail;
  return zone->GetObject().GetComponentInChildren<RailSpawner>();
}

RailSegment* RailFrontier::Segment() {
  RailSpawner* rail = Rail();
  if (!rail || !rail->IsLaidOut()) return nullptr;
  const int index = rail->CurrentSegment();
  // With 8 segments the valid indexes are 0 to 7, so an index of 8 gives null.
  if (index < 0 || index >= rail->SegmentCount()) return nullptr;
  return rail->segments[static_cast<std::size_t>(index)].Get();
}

double RailFrontier::Remaining(RailSegment& segment) {
  const BuyableInteractable* area = segment.buyableInteractable.Get();
  if (area && area->IsActive() && area->maxValue > 0.0) return area->lastValue;
  return segment.RemainingIron();
}

}  // namespace Orvane
