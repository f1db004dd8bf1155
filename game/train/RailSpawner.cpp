/*
 * Lays a zone's rail out as segments, then moves the frontier along them as they are paid for.
 * Awake measures the spline and makes the segments at once, or leaves them to the LayOut routine,
 * which Start begins; either way OpenRail runs after the last segment exists and restores the
 * saved frontier. From there the segments' signals drive everything: a payment redraws the rail,
 * and a completed segment moves currentSegment on, opens the next one and saves the index. Layout
 * relies on zone_, which Zone() must have found first, and on segments staying in index order.
 */
#include "game/train/RailSpawner.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "game/spine/ZoneView.h"
#include "game/train/RailSegment.h"
#include "game/utils/ObjectPool.h"

namespace Orvane {

void RailSpawner::Reflect(engine::Visitor& v) {
  v("animationTime", animationTime);
  v("sleeperDropCurve", sleeperDropCurve);
  v("dropHeight", dropHeight);
  v("dropTime", dropTime);
  v("buildFXName", buildFXName);
  v("segmentTemplate", segmentTemplate);
  v("segmentsContainer", segmentsContainer);
  v("spline", spline);
  v("builtRailExtrusions", builtRailExtrusions);
  v("shadowRailExtrusions", shadowRailExtrusions);
  v("railPositions", railPositions);
  v("segments", segments);
}

std::string RailSpawner::Validate() const {
  // Written as a negated comparison so that NaN is refused as well as 0 and negative values.
  if (!(animationTime > 0.0f)) return "animationTime must be more than 0 seconds";
  if (dropTime < 0.0f) return "dropTime must not be negative";
  if (segmentTemplate.Get() && !segmentTemplate.Get()->GetComponent<RailSegment>())
    return "segmentTemplate has no RailSegment on its root";
  return {};
}

// The parent search is repeated until it finds a zone, then its result is kept in zone_.
// MakeSegment, FinishLayout and OpenRail read zone_ directly, so a successful Zone() call must
// come before them.
Orvane::ZoneView* RailSpawner::Zone() const {
  if (!zone_) zone_ = GetObject().GetComponentInParent<Orvane::ZoneView>();
  return zone_.Get();
}

std::string RailSpawner::ZoneID() const {
  const Orvane::ZoneView* z = Zone();
  return z ? z->ID : std::string();
}

// A negative count in the zone is read as 0. Outside a zone the number of segment entries stands
// in for it.
int RailSpawner::RailSegments() const {
  const Orvane::ZoneView* z = Zone();
  return z ? std::max(z->NumberOfSegments, 0) : SegmentCount();
}

// Also true once the rail is complete: with 10 segments it holds at frontier 9 and at 10.
bool RailSpawner::IsLastSegment() const { return currentSegment >= RailSegments() - 1; }

engine::Spline* RailSpawner::Path() const {
  if (spline) return spline.Get();
  const Orvane::ZoneView* z = Zone();
  return z ? z->Spline.Get() : nullptr;
}

void RailSpawner::Awake() {
  // LayOutOverFrames may have set this already. Clearing it first means the early returns below
  // leave IsLaidOut true, and BeginLayout sets it again if a layout really starts.
  layingOut_ = false;
  Orvane::ZoneView* z = Zone();
  if (!z) {
    engine::Log::Error("[RailSpawner] '{}' is not inside a zone: no rail is laid out", GetObject().Name());
    return;
  }
  engine::Spline* path = Path();
  // Extrusions that already have a spline keep it; the others follow the same path as the
  // segments.
  for (auto* list : {&builtRailExtrusions, &shadowRailExtrusions})
    for (const engine::Ref<engine::SplineExtrusion>& e : *list)
      if (e && !e->spline) e->spline = path;
  if (!segmentsContainer)
    segmentsContainer = GetObject().GetWorld()->CreateObject("SegmentsContainer", GetObject().Parent());
  // An existing layout is kept only if both lists match the zone's count and no segment reference
  // is empty; otherwise it is made anew.
  const bool laidOut = static_cast<int>(railPositions.size()) == z->NumberOfSegments &&
                       static_cast<int>(segments.size()) == z->NumberOfSegments &&
                       std::all_of(segments.begin(), segments.end(), [](const auto& s) { return s.Get(); });
  if (laidOut) return;
  if (layoutPerFrame_ <= 0) {
    SetupRailPositions();
  } else if (BeginLayout()) {
    // The segments are made from Start on; the rail shows the saved frontier meanwhile.
    currentSegment =
        std::clamp(engine::Store().GetInt(ZoneID() + kCurrentSegmentSuffix, z->StartingSegment), 0, RailSegments());
    // The partly paid share is left at 0 here, since it is only known once OpenFrontier has asked
    // the frontier segment for it.
    UpdateRailroadExtrusion(false, 0.0f);
  }
}

// Notes which segments past the starting one were already built before destroying them, so that
// MakeSegment can mark their replacements built.
void RailSpawner::DestroySegments(std::vector<int>& builtOutOfOrder) {
  const int starting = zone_ ? zone_->StartingSegment : 0;
  for (std::size_t i = 0; i < segments.size() && segments[i]; ++i) {
    RailSegment* segment = segments[i].Get();
    if (segment->IsBuilt() && static_cast<int>(i) > starting) builtOutOfOrder.push_back(static_cast<int>(i));
    GetObject().GetWorld()->DestroyImmediate(&segment->GetObject());
  }
  segments.clear();
}

void RailSpawner::SetupRailPositions() {
  if (!BeginLayout()) return;
  while (laidOut_ < RailSegments()) MakeSegment(laidOut_++, builtOutOfOrder_);
  FinishLayout();
}

// Everything of the layout but the segment objects: the zone's measures and the rail positions.
bool RailSpawner::BeginLayout() {
  Orvane::ZoneView* z = Zone();
  engine::Spline* path = Path();
  // Returning before anything is changed leaves an existing layout intact, and keeps a count of 0
  // out of the division below.
  if (!z || !path || z->NumberOfSegments <= 0) return false;
  engine::StopRoutine(layout_);
  layout_ = {};
  builtOutOfOrder_.clear();
  // The list is emptied first because DestroySegments only appends to it.
  DestroySegments(builtOutOfOrder_);
  const int count = z->NumberOfSegments;
  z->SegmentDivision = 1.0f / static_cast<float>(count);
  z->SplineTotalDistance = path->Length();
  railPositions.assign(static_cast<std::size_t>(count), {});
  for (int i = 0; i < count; ++i) {
    // The half step puts each position in the middle of its segment: 4 segments on a 100 unit
    // spline give 12.5, 37.5, 62.5 and 87.5.
    const float d = z->SplineTotalDistance * ((static_cast<float>(i) + 0.5f) * z->SegmentDivision);
    railPositions[i].position = path->PositionAtDistance(d);
    // Looks straight down with the rail's direction as its up vector, so a flat marker lies on the
    // ground and turns with the rail.
    railPositions[i].rotation = glm::quatLookAtLH(glm::vec3(0.0f, -1.0f, 0.0f), path->TangentAtDistance(d));
  }
  z->SegmentLength = z->SplineTotalDistance * z->SegmentDivision;
  laidOut_ = 0;
  layingOut_ = true;
  return true;
}

void RailSpawner::FinishLayout() {
  layingOut_ = false;
  builtOutOfOrder_.clear();
  // Only a provisional frontier: OpenRail replaces it with the saved one when it runs.
  currentSegment = zone_->StartingSegment;
  UpdateRailroadExtrusion(false, 0.0f);
}

// Progress lives in laidOut_ rather than in the routine, so a routine started after an
// interruption carries on at the next unmade segment. With 8 segments and 3 a frame, the batches
// are 3, 3 and 2.
engine::Routine RailSpawner::LayOut() {
  while (laidOut_ < RailSegments()) {
    co_await engine::NextFrame();
    for (int n = 0; n < layoutPerFrame_ && laidOut_ < RailSegments(); ++n) MakeSegment(laidOut_++, builtOutOfOrder_);
  }
  // The routine is about to end, so its id is dropped before the closing steps.
  layout_ = {};
  FinishLayout();
  OpenRail();
}

// Must be called with rising indices from 0, because the new segment is appended and its place in
// the list is its index. Without a template nothing is appended, yet the callers still count the
// index as done, so their loops end.
void RailSpawner::MakeSegment(int index, const std::vector<int>& builtOutOfOrder) {
  const Orvane::ZoneView& z = *zone_;
  const engine::Object* source = segmentTemplate.Get();
  if (!source) return;
  const float start = z.SegmentLength * static_cast<float>(index);
  const float end = z.SegmentLength * static_cast<float>(index + 1);
  const int sleepers = std::max(z.SleepersPerSegment, 0);
  std::vector<glm::vec3> places(static_cast<std::size_t>(sleepers)), tangents(places.size());
  // Sleepers sit at the middles of equal shares of the segment: for index 2, length 10 and 4
  // sleepers they are at 21.25, 23.75, 26.25 and 28.75. With 0 sleepers the loop never runs, so
  // nothing is divided by 0.
  for (int j = 0; j < sleepers; ++j)
    InterpolateAndGetTangent(start + (static_cast<float>(j) + 0.5f) * z.SegmentLength / static_cast<float>(sleepers),
                             places[j], tangents[j]);
  engine::Object* copy = GetObject().GetWorld()->Instantiate(*source, railPositions[index].position,
                                                             glm::quat(1, 0, 0, 0), segmentsContainer.Get());
  copy->SetName(RailSegment::SegmentName(index));
  RailSegment* segment = copy->GetComponent<RailSegment>();
  // Appended before the null check so that later segments keep their indices.
  segments.emplace_back(segment);
  if (!segment) return;
  segment->railSpawner = this;
  segment->SetSquareMarkerRotation(railPositions[index].rotation);
  segment->Setup(z.IronToBuild, z.InteractableRadius, index < z.StartingSegment, places, tangents, start, end);
  if (std::find(builtOutOfOrder.begin(), builtOutOfOrder.end(), index) != builtOutOfOrder.end())
    segment->SetAsBuilt(true, true);
}

// Without a path both outputs are left as the caller passed them.
void RailSpawner::InterpolateAndGetTangent(float distance, glm::vec3& position, glm::vec3& tangent) {
  engine::Spline* path = Path();
  if (!path) return;
  const float d = std::clamp(distance, 0.0f, path->Length());
  position = path->PositionAtDistance(d);
  tangent = path->TangentAtDistance(d);
}

// Before Start has run this does nothing, as Start begins the routine itself.
void RailSpawner::OnEnable() {
  // Switched off during the layout (which stopped its routine) and on again: go on with it.
  if (!layingOut_ || !started_) return;
  // Two routines advancing laidOut_ together would lay out twice the intended number a frame.
  engine::StopRoutine(layout_);
  layout_ = engine::StartRoutine(*this, LayOut());
}

void RailSpawner::Start() {
  started_ = true;
  if (!zone_) return;
  if (layingOut_) {
    layout_ = engine::StartRoutine(*this, LayOut());
    return;
  }
  OpenRail();
}

// Marks the paid segments built, listens to the others, and opens the saved frontier.
void RailSpawner::OpenRail() {
  engine::KeyValueStore& store = engine::Store();
  const std::string key = ZoneID() + kCurrentSegmentSuffix;
  const int saved = store.GetInt(key, zone_->StartingSegment);
  currentSegment = std::clamp(saved, 0, RailSegments());
  for (int i = 0; i < SegmentCount(); ++i) {
    RailSegment* segment = segments[i].Get();
    if (!segment) continue;
    // Segments behind the frontier are finished, so they get no listeners and no drop animation
    // settings.
    if (i < currentSegment) {
      segment->SetAsBuilt(true, false);
      continue;
    }
    ListenToSegment(*segment, i);
    segment->SetAnimationParamenters(animationTime, sleeperDropCurve, dropHeight, dropTime);
  }
  // This can move currentSegment past segments that are built or cost nothing, so the comparison
  // with the saved value has to come after it. A saved 12 on a rail of 10 is clamped to 10 and
  // written back.
  const float partial = OpenFrontier();
  if (currentSegment != saved) store.SetInt(key, currentSegment);
  UpdateRailroadExtrusion(false, partial);
}

void RailSpawner::ListenToSegment(RailSegment& segment, int index) {
  ListenForLife(segment.OnSegmentBuilt, [this, index] { SegmentBuilt(index); });
  ListenForLife(segment.OnSegmentBuiltPctChange, [this, index](float fraction) {
    // Progress from a segment other than the frontier must not move the main rail, whose end is
    // computed from currentSegment.
    if (index == currentSegment) UpdateRailroadExtrusion(true, fraction);
  });
}

// Walks on from currentSegment until a segment still has something to pay, opens it and returns
// the fraction already paid. Empty references are stepped over; past the last segment it returns 0
// and raises no event.
float RailSpawner::OpenFrontier() {
  while (currentSegment < SegmentCount()) {
    RailSegment* segment = segments[currentSegment].Get();
    if (segment && !segment->IsBuilt()) {
      const float fraction = segment->SetBuildable(true);
      if (fraction < 1.0f) {
        OnSegmentSetAsBuildable.Raise(currentSegment, segment->GetTransform().Position());
        return fraction;
      }
      // Nothing left to pay (a price of 0): built without a payment.
      segment->SetAsBuilt(true, false);
      engine::Store().DeleteKey(segment->RemainingKey());
    } else if (segment) {
      segment->RemoveRailtrack();  // built out of order: the main rail covers it from now on
    }
    ++currentSegment;
  }
  return 0.0f;
}

void RailSpawner::SegmentBuilt(int index) {
  if (index != currentSegment) return;  // only the frontier is ever paid for
  RailSegment* built = segments[index].Get();
  if (built && !buildFXName.empty())
    KobResources::KobUtils::ObjectPool::GetObject(buildFXName, built->GetTransform().Position());
  // Moving on before OpenFrontier makes a repeated signal for this index fail the check above, and
  // lets the search begin at the next segment.
  ++currentSegment;
  OpenFrontier();
  UpdateRailroadExtrusion(true, 0.0f);
  // Saved last because OpenFrontier may have skipped further segments, and the key should hold
  // where it stopped.
  engine::Store().SetInt(ZoneID() + kCurrentSegmentSuffix, currentSegment);
}

void RailSpawner::UpdateRailroadExtrusion(bool animate, float partial) {
  const int count = RailSegments();
  if (count <= 0) return;
  // With 10 segments, frontier 3 and half of it paid, v is (3 + 0.5) / 10 = 0.35. The clamp keeps
  // a complete rail at 1.
  const float v = std::clamp((static_cast<float>(currentSegment) + partial) / static_cast<float>(count), 0.0f, 1.0f);
  // A growth still running would keep writing its old range over the new one.
  engine::StopRoutine(growth_);
  growth_ = {};
  if (!animate || !(animationTime > 0.0f)) {
    SetRange(v, v);
    return;
  }
  // Starts from the end shown at this moment, so a payment arriving in mid-growth continues
  // without a jump.
  growth_ = engine::StartRoutine(*this, Grow(builtEnd_, v));
}

// The shadow rail retreats to the target at once while the built rail catches up. Progress is
// taken from the clock, not from a frame count: growing from 0.3 to 0.4 over 0.5 seconds, the end
// is at 0.35 after 0.25 seconds. The min stops a late frame from overshooting.
engine::Routine RailSpawner::Grow(float from, float to) {
  SetRange(from, to);
  const double start = engine::Time::time();
  float elapsed = 0.0f;
  while (elapsed < animationTime) {
    co_await engine::NextFrame();
    elapsed = static_cast<float>(engine::Time::time() - start);
    SetRange(from + (to - from) * std::min(elapsed / animationTime, 1.0f), to);
  }
}

void RailSpawner::SetRange(float builtEnd, float shadowStart) {
  // Remembered because the next growth starts from it and BuiltEnd reports it.
  builtEnd_ = builtEnd;
  shadowStart_ = shadowStart;
  for (const engine::Ref<engine::SplineExtrusion>& e : builtRailExtrusions)
    if (e) e->SetRange(0.0f, builtEnd);
  for (const engine::Ref<engine::SplineExtrusion>& e : shadowRailExtrusions)
    if (e) e->SetRange(shadowStart, 1.0f);
}

// Both routines use this spawner's members, so neither may resume after it is gone.
void RailSpawner::OnDestroy() {
  engine::StopRoutine(growth_);
  engine::StopRoutine(layout_);
}

ORVANE_REGISTER_COMPONENT(RailSpawner);

}  // namespace Orvane
