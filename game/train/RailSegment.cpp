/*
 * Takes one stretch of rail from unpaid to built. Setup relies on the references found in Awake
 * and creates the sleepers in shadow and built pairs. SetBuildable opens the pay area with the
 * iron still owed according to the store. Value changes then reach Paid, which saves the remainder
 * and shows a matching share of built sleepers, and the purchase reaches Bought, which marks the
 * segment built and deletes the saved remainder. The track piece is handled apart from this:
 * neither Setup nor Bought lays it.
 */
#include "game/train/RailSegment.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/motion/Spline.h"
#include "engine/motion/TweenHandle.h"
#include "engine/motion/Tweens.h"
#include "engine/store/StoreService.h"
#include "game/economy/BuyableInteractable.h"
#include "game/spine/Interactable.h"
#include "game/train/RailSpawner.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {
namespace {

constexpr float kRemoveDelayMin = 1.0f;  // seconds before a replaced rail piece is destroyed
constexpr float kRemoveDelayMax = 3.0f;

}  // namespace

void RailSegment::Reflect(engine::Visitor& v) {
  v("shadowSleeperTemplate", shadowSleeperTemplate);
  v("builtSleeperTemplate", builtSleeperTemplate);
  v("squareMarker", squareMarker);
  v("segmentSplineTemplate", segmentSplineTemplate);
  v("sleepersHeight", sleepersHeight);
}

std::string RailSegment::Validate() const {
  if (!shadowSleeperTemplate.Get() || !builtSleeperTemplate.Get())
    return "shadowSleeperTemplate and builtSleeperTemplate must name sleeper templates";
  return {};
}

// Pads to two digits: 7 gives "Segment 07", 123 gives "Segment 123".
std::string RailSegment::SegmentName(int index) { return fmt::format("Segment {:02d}", index); }

void RailSegment::Awake() {
  interactable = GetObject().GetComponentInChildren<Interactable>(true);
  buyableInteractable = GetObject().GetComponentInChildren<BuyableInteractable>(true);
  if (!buyableInteractable) {
    engine::Log::Error("[RailSegment] '{}' has no BuyableInteractable among its children: it cannot be paid for",
                       GetObject().Name());
    return;
  }
  ListenForLife(buyableInteractable->OnCurrentValueChanged, [this](double o, double n) { Paid(o, n); });
  ListenForLife(buyableInteractable->OnBought, [this] { Bought(); });
}

engine::Object* RailSegment::MakeSleeper(const engine::TemplateRef& templ, glm::vec3 position, glm::vec3 tangent) {
  const engine::Object* source = templ.Get();
  if (!source) return nullptr;
  // Needs a unit tangent that is not vertical, or the facing is undefined.
  const glm::quat facing = glm::quatLookAtLH(tangent, glm::vec3(0.0f, 1.0f, 0.0f));
  return GetObject().GetWorld()->Instantiate(*source, position, facing, &GetObject());
}

// Meant for one call per segment, because sleepers are appended to the lists and earlier ones are
// not removed.
void RailSegment::Setup(int price, float interactableRadius, bool isAlreadyBuilt,
                        const std::vector<glm::vec3>& sleeperPositions, const std::vector<glm::vec3>& sleeperTangents,
                        float start, float end) {
  ironToBuild = price;
  if (interactable) {
    interactable->SetRadius(interactableRadius);
    interactable->IsActive = false;
  }
  if (buyableInteractable) buyableInteractable->IsActive(false);
  const std::size_t places = std::min(sleeperPositions.size(), sleeperTangents.size());
  for (std::size_t i = 0; i < places; ++i) {
    // Sleepers rest sleepersHeight above the rail's own height, so a raised rail keeps them on it.
    const glm::vec3 rest = sleeperPositions[i] + glm::vec3(0.0f, sleepersHeight, 0.0f);
    // Both lists gain an entry for each place, a null one if a template is gone, so an index means
    // the same place in both. SetSleepersActiveByPct and Drop depend on that.
    shadowSleepers.emplace_back(MakeSleeper(shadowSleeperTemplate, rest, sleeperTangents[i]));
    builtSleepers.emplace_back(MakeSleeper(builtSleeperTemplate, rest, sleeperTangents[i]));
  }
  startDistance = start;
  endDistance = end;
  SetAsBuilt(isAlreadyBuilt, false, false, isAlreadyBuilt ? 1.0f : 0.0f);
}

RailSpawner* RailSegment::Spawner() {
  if (!railSpawner) railSpawner = GetObject().GetComponentInParent<RailSpawner>();
  return railSpawner.Get();
}

// Zone "Z1", spawner "Rail" and object "Segment 07" give "Z1-Rail-Segment 07". Changing any of the
// three names loses touch with iron already paid under the old key.
std::string RailSegment::RemainingKey() {
  RailSpawner* spawner = Spawner();
  const std::string zone = spawner ? spawner->ZoneID() : std::string();
  const std::string name = spawner ? spawner->GetObject().Name() : std::string();
  return zone + "-" + name + "-" + GetObject().Name();
}

// With nothing saved, the full price is owed. The inner max keeps the upper bound from dropping
// below 0, which std::clamp does not allow.
int RailSegment::RemainingIron() {
  // A saved value outside [0, price] (a price lowered since, a damaged save) is held to the price.
  return std::clamp(engine::Store().GetInt(RemainingKey(), ironToBuild), 0, std::max(ironToBuild, 0));
}

float RailSegment::SetBuildable(bool b) {
  if (isBuilt) return 1.0f;  // a built segment never opens its pay area again
  if (interactable) interactable->IsActive = b;
  if (buyableInteractable) buyableInteractable->IsActive(b);
  const int remaining = RemainingIron();
  if (buyableInteractable) buyableInteractable->SetValues(remaining, ironToBuild);
  // A price of 4 with 1 left gives 0.75. A price of 0 counts as fully paid and avoids a division
  // by zero.
  const float fraction =
      ironToBuild > 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(ironToBuild) : 1.0f;
  SetSleepersActiveByPct(fraction, false);
  return fraction;
}

// The values are iron still owed, counting down. At a price of 10, going from 5 to 3 raises
// OnMustThrowIron with 2, saves 3 and reports a fraction of 0.7.
void RailSegment::Paid(double oldValue, double newValue) {
  // Also keeps a late change from writing back the key that Bought deletes.
  if (isBuilt) return;
  if (OnMustThrowIron.Count() > 0) OnMustThrowIron.Raise(GetObject(), static_cast<int>(oldValue - newValue));
  engine::Store().SetInt(RemainingKey(), static_cast<int>(newValue));
  const float fraction = ironToBuild > 0 ? 1.0f - static_cast<float>(newValue / ironToBuild) : 1.0f;
  OnSegmentBuiltPctChange.Raise(fraction);
  SetSleepersActiveByPct(fraction, true);
}

void RailSegment::Bought() {
  if (isBuilt) return;
  // Sets isBuilt before the signals go out, so listeners find the segment built and a repeated
  // purchase event returns above.
  SetAsBuilt(true, false, true, 1.0f);
  OnSegmentBuilt.Raise();
  OnAnySegmentBuilt.Raise();
  // Only the remainder is dropped. Whether the segment is built is not saved here; Setup is told
  // through isAlreadyBuilt.
  engine::Store().DeleteKey(RemainingKey());
}

// Passing false does not reopen the pay area; that is left to SetBuildable.
void RailSegment::SetAsBuilt(bool b, bool alsoChangeTrack, bool animate, float pct) {
  isBuilt = b;
  if (b) {
    if (interactable) interactable->IsActive = false;
    if (buyableInteractable) buyableInteractable->IsActive(false);
  }
  SetSleepersActiveByPct(pct, animate);
  if (!alsoChangeTrack) return;
  if (b)
    LayRailtrack();
  else
    RemoveRailtrack();
}

void RailSegment::SetSleepersActiveByPct(float fraction, bool animate) {
  const std::size_t count = builtSleepers.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Sleeper i shows once i / count is below the fraction. Of 4 sleepers, 0.5 shows two and so
    // does 0.3, as a share just begun counts; 0 shows none and 1 shows all.
    const bool built = static_cast<float>(i) / static_cast<float>(count) < fraction;
    engine::Object* shown = builtSleepers[i].Get();
    // Only a sleeper that was hidden until now drops, so those already lying do not fall again at
    // each payment.
    if (shown && built && !shown->ActiveSelf() && animate) {
      shown->SetActive(true);
      Drop(*shown);
    } else if (shown) {
      shown->SetActive(built);
    }
    if (engine::Object* shadow = shadowSleepers[i].Get()) shadow->SetActive(!built);
  }
}

void RailSegment::Drop(engine::Object& sleeper) {
  // The shadow sleeper of the same place marks where the built one comes to rest.
  const auto it = std::find_if(builtSleepers.begin(), builtSleepers.end(),
                               [&](const engine::Ref<engine::Object>& s) { return s.Get() == &sleeper; });
  const engine::Object* shadow = shadowSleepers[static_cast<std::size_t>(it - builtSleepers.begin())].Get();
  // The sleeper's own position is only a fallback, since it would be too high if an earlier drop
  // were still under way.
  const glm::vec3 rest = shadow ? shadow->GetTransform().Position() : sleeper.GetTransform().Position();
  // An earlier drop must end first, or two tweens would set the position at once.
  engine::Tweens::Kill(sleeper);
  // The rest point already includes sleepersHeight, so taking it off measures dropHeight from the
  // rail: with 3 and 0.2 the fall starts 2.8 above rest.
  sleeper.GetTransform().SetPosition(rest + glm::vec3(0.0f, dropHeight - sleepersHeight, 0.0f));
  engine::TweenHandle drop = engine::Tweens::Move(sleeper, rest, dropTime);
  if (!dropCurve.Empty()) drop.Ease(dropCurve);
}

void RailSegment::LayRailtrack() {
  const engine::Object* source = segmentSplineTemplate.Get();
  RailSpawner* spawner = Spawner();
  if (!source || !spawner) return;
  // Done only once template and spawner are known, so a call that cannot lay a new piece keeps the
  // old one.
  RemoveRailtrack();
  glm::vec3 start, startTangent, end, endTangent;
  spawner->InterpolateAndGetTangent(startDistance, start, startTangent);
  spawner->InterpolateAndGetTangent(endDistance, end, endTangent);
  engine::Object* piece = GetObject().GetWorld()->Instantiate(*source, start, glm::quat(1, 0, 0, 0), &GetObject());
  segmentSplineObj = piece;
  auto* path = piece->GetComponent<engine::Spline>();
  if (!path) return;
  // Handles a third of the piece long follow the zone's curve closely at both ends.
  const engine::Transform& t = piece->GetTransform();
  const float handle = (endDistance - startDistance) / 3.0f;
  engine::BezierPoint a, b;
  // The spline's points are local to the piece, so world positions and directions are converted
  // through its transform.
  a.position = t.InverseTransformPoint(start);
  a.outHandle = t.InverseTransformDirection(startTangent * handle);
  b.position = t.InverseTransformPoint(end);
  // The incoming handle reaches back along the curve, hence the minus sign.
  b.inHandle = t.InverseTransformDirection(-endTangent * handle);
  path->SetPoints({a, b});
}

void RailSegment::RemoveRailtrack() {
  engine::Object* piece = segmentSplineObj.Get();
  if (!piece) return;
  // Forgetting and hiding the piece now lets LayRailtrack put down a new one while the old one
  // awaits destruction.
  segmentSplineObj = nullptr;
  piece->SetActive(false);
  engine::Ref<engine::Object> doomed = piece;
  KobResources::KobUtils::GenericCoroutines::DoAfterTime(
      engine::Random::Range(kRemoveDelayMin, kRemoveDelayMax),
      [doomed] {
        // The piece is a child of this segment and may already have gone with it.
        if (engine::Object* p = doomed.Get()) p->GetWorld()->Destroy(p);
      },
      this);
}

// Curve, height and drop time apply to drops started afterwards; one already running keeps its
// own.
void RailSegment::SetAnimationParamenters(float time, const engine::AnimationCurve& curve, float height, float drop) {
  animationTime = time;
  dropCurve = curve;
  dropHeight = height;
  dropTime = drop;
  if (buyableInteractable) buyableInteractable->InteractionTime(time);
}

void RailSegment::SetSquareMarkerRotation(const glm::quat& rotation) {
  if (engine::Object* marker = squareMarker.Get()) marker->GetTransform().SetRotation(rotation);
}

ORVANE_REGISTER_COMPONENT(RailSegment);

}  // namespace Orvane
