#include "game/flow/Zone.h"

#include <cstdint>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/StoreService.h"
#include "game/mining/MiningTerrain.h"
#include "game/train/RailSpawner.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {
namespace {

constexpr const char* kPlayerTag = "Player";
// Rail segments a zone created while the game runs lays out per frame: each brings its pay area,
// price label and sleepers, a few tenths of a millisecond apiece.
constexpr int kRailSegmentsPerFrame = 2;

bool IsPlayer(const engine::Collider& other) { return other.GetObject().CompareTag(kPlayerTag); }

void SetChildrenActive(engine::Object& root, bool active) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) root.GetChild(i)->SetActive(active);
}

// A share of `amount` in proportion to the terrain's blocks, truncated; wide arithmetic so a
// large amount times a large terrain cannot overflow.
int ShareOf(int amount, int blocks, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(static_cast<std::int64_t>(amount) * blocks / total);
}

}  // namespace

void Zone::Reflect(engine::Visitor& v) {
  v("ID", ID);
  v("Next", Next);
  v("PlayerLocalStartPos", PlayerLocalStartPos);
  v("IronAmount", IronAmount);
  v("MinIronPerBlock", MinIronPerBlock);
  v("MaxIronPerBlock", MaxIronPerBlock);
  v("GoldAmount", GoldAmount);
  v("MinGoldPerBlock", MinGoldPerBlock);
  v("MaxGoldPerBlock", MaxGoldPerBlock);
  v("NumberOfSegments", NumberOfSegments);
  v("StartingSegment", StartingSegment);
  v("IronToBuild", IronToBuild);
  v("InteractableRadius", InteractableRadius);
  v("SleepersPerSegment", SleepersPerSegment);
  v("Spline", Spline);
  v("TransitionSpline", TransitionSpline);
}

std::string Zone::Validate() const {
  if (ID.empty()) return "ID: a zone needs an ID (it prefixes the zone's saved keys)";
  if (NumberOfSegments < 1) return "NumberOfSegments must be 1 or more";
  if (MinIronPerBlock < 0 || MaxIronPerBlock < MinIronPerBlock) return "MinIronPerBlock/MaxIronPerBlock: bad range";
  if (MinGoldPerBlock < 0 || MaxGoldPerBlock < MinGoldPerBlock) return "MinGoldPerBlock/MaxGoldPerBlock: bad range";
  // The spread gives each block between the bounds: a top bound of 0 could never place the ore.
  if (IronAmount > 0 && MaxIronPerBlock < 1) return "MaxIronPerBlock must be 1 or more to spread IronAmount";
  if (GoldAmount > 0 && MaxGoldPerBlock < 1) return "MaxGoldPerBlock must be 1 or more to spread GoldAmount";
  return {};
}

void Zone::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other)) Enter();
}

namespace {
bool Destroying(const engine::Object& o) {
  for (const engine::Object* at = &o; at; at = at->Parent())
    if (at->DestroyRequested()) return true;
  return false;
}
}  // namespace

// Only a walk or a ride out of the volume counts: the engine also reports an exit when the
// player's collider or the zone's own is destroyed (a scene torn down at quit, a zone being
// cleared), and taking that for leaving would create the next zone and point
// "LastZone" at it, so the next start would skip the zone the player stood in.
void Zone::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other) || Destroying(GetObject()) || Destroying(other.GetObject())) return;
  Exit();
}

void Zone::Enter() {
  current_ = this;
  OnZoneEnter.Raise(*this);
  if (!IsFirstZoneLoaded) Load(true);
  IsFirstZoneLoaded = true;
  // Coming back into the zone just left must not clear the zone the player stands in.
  if (Zone* left = Last(); left && left != this) ScheduleClearing(*left);
}

void Zone::ScheduleClearing(Zone& zone) {
  using KobResources::KobUtils::GenericCoroutines;
  engine::Ref<engine::Object> root = &zone.GetObject();
  GenericCoroutines::DoAfterTime(
      kDeactivateAfter,
      [root] {
        if (!root) return;
        SetChildrenActive(*root, false);
        root->SetActive(false);
      },
      this);
  GenericCoroutines::DoAfterTime(
      kDestroyAfter,
      [root] {
        if (root) root->GetWorld()->Destroy(root.Get());
      },
      this);
}

void Zone::Exit() {
  last_ = current_;
  current_ = nullptr;
  OnZoneExit.Raise(*this);
  for (const engine::Ref<MiningTerrain>& terrain : miningTerrains)
    if (terrain) terrain->Unload(false);
  totalOfBlocks = 0;
  if (!HasNext()) return;
  engine::StartRoutine(*this, CreateNextZone());
  if (const Zone* next = Next.Get()->GetComponent<Zone>()) engine::Store().SetString(kLastZoneKey, next->ID);
}

glm::vec3 Zone::NextZonePosition(glm::vec3& offset) const {
  const engine::Object& templ = *Next.Get();
  const Zone* next = templ.GetComponent<Zone>();
  const glm::vec3 templatePosition = templ.GetTransform().Position();
  if (!next || !next->Spline || !TransitionSpline) {
    offset = templatePosition;
    return GetTransform().Position() + offset;
  }
  offset = templatePosition - next->Spline->PositionAtRelative(0.0f);
  return offset + TransitionSpline->PositionAtRelative(1.0f);
}

engine::Routine Zone::CreateNextZone() {
  engine::Object& templ = *Next.Get();
  // Copies start with every child off, so the copy's children can be switched on one per frame.
  const bool rootWasActive = templ.ActiveSelf();
  std::vector<bool> childWasActive;
  for (std::size_t i = 0; i < templ.ChildCount(); ++i) childWasActive.push_back(templ.GetChild(i)->ActiveSelf());
  SetChildrenActive(templ, false);
  templ.SetActive(false);
  glm::vec3 offset;
  const glm::vec3 target = NextZonePosition(offset);
  engine::Log::Info("[Zone] Instantiating next zone {} with offset ({}, {}, {}) at position ({}, {}, {})", templ.Name(),
                    offset.x, offset.y, offset.z, target.x, target.y, target.z);
  engine::Ref<engine::Object> copy = GetObject().GetWorld()->Instantiate(templ, target, glm::quat(1, 0, 0, 0));
  // The template is given back as it was at once, so a routine cut short cannot leave it changed.
  for (std::size_t i = 0; i < templ.ChildCount(); ++i) templ.GetChild(i)->SetActive(childWasActive[i]);
  templ.SetActive(rootWasActive);
  std::vector<RailSpawner*> rails;
  copy->GetComponentsInChildren(rails, true);
  for (RailSpawner* rail : rails) rail->LayOutOverFrames(kRailSegmentsPerFrame);
  copy->SetActive(true);
  for (std::size_t i = 0; copy && i < copy->ChildCount(); ++i) {
    copy->GetChild(i)->SetActive(i < childWasActive.size() ? childWasActive[i] : true);
    co_await engine::NextFrame();
  }
  if (!copy) co_return;
  if (Zone* zone = copy->GetComponent<Zone>()) zone->Load(false);
}

void Zone::Load(bool instant) {
  totalOfBlocks = 0;
  miningTerrainsLoaded = 0;
  const std::uint64_t load = ++load_;
  std::vector<MiningTerrain*> found;
  GetObject().GetComponentsInChildren(found);
  miningTerrains.assign(found.begin(), found.end());
  for (MiningTerrain* terrain : found) {
    ListenForLife(terrain->OnLoaded, [this, load, t = engine::Ref<MiningTerrain>(terrain)] {
      if (load != load_) return;  // an earlier load, or one already complete
      if (t) ReportIronAlreadyPut(t->LayoutIronPlaced());
      MiningTerrainLoaded();
    });
    terrain->Load(instant, OreRange{MinIronPerBlock, MaxIronPerBlock});
  }
}

void Zone::ReportIronAlreadyPut(int qty) { IronAmount = std::max(0, IronAmount - qty); }

void Zone::MiningTerrainLoaded() {
  if (++miningTerrainsLoaded != static_cast<int>(miningTerrains.size())) return;
  for (const engine::Ref<MiningTerrain>& terrain : miningTerrains)
    if (terrain) totalOfBlocks += terrain->NumberOfBlocks();
  ++load_;  // complete: a terrain loaded again later is not this load's
  engine::KeyValueStore& store = engine::Store();
  const std::string setupKey = ID + kSetupSuffix;
  if (store.HasKey(setupKey)) return;
  store.SetInt(setupKey, 1);
  SpreadOres();
}

void Zone::SpreadOres() {
  for (const engine::Ref<MiningTerrain>& terrain : miningTerrains) {
    if (!terrain) continue;
    const int blocks = terrain->NumberOfBlocks();
    if (IronAmount > 0)
      terrain->SetOresQuantity("Iron", ShareOf(IronAmount, blocks, totalOfBlocks), MinIronPerBlock, MaxIronPerBlock);
    if (GoldAmount > 0)
      terrain->SetOresQuantity("Gold", ShareOf(GoldAmount, blocks, totalOfBlocks), MinGoldPerBlock, MaxGoldPerBlock);
  }
}

ORVANE_REGISTER_COMPONENT(Zone);

}  // namespace Orvane
