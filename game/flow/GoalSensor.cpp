#include "game/flow/GoalSensor.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Object.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/economy/UpgradeScreen.h"
#include "game/flow/RailFrontier.h"
#include "game/flow/TutorialPanel.h"
#include "game/flow/Zone.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningTerrain.h"
#include "game/mining/Sensor.h"
#include "game/spine/Interactable.h"
#include "game/train/RailSegment.h"
#include "game/train/RailSpawner.h"
#include "game/train/Train.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_GoldOreBuyer.h"
#include "game/train/Wagon_Upgrades.h"

namespace Orvane {
namespace {

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

GoalPlace At(engine::Object& object, bool marked = false) {
  return {object.GetTransform().Position(), &object, marked};
}

// The nearest of what is offered, by flat distance to `from`.
class Nearest {
 public:
  explicit Nearest(glm::vec2 from) : from_(from) {}
  void Offer(engine::Object& object) {
    const float d = glm::distance(Flat(object.GetTransform().Position()), from_);
    if (d >= best_) return;
    best_ = d;
    found_ = &object;
  }
  // Into `place` unless what is there is nearer.
  void Into(std::optional<GoalPlace>& place) const {
    if (!found_) return;
    if (place && glm::distance(Flat(place->point), from_) <= best_) return;
    place = At(*found_);
  }

 private:
  glm::vec2 from_;
  float best_ = std::numeric_limits<float>::max();
  engine::Object* found_ = nullptr;
};

template <class T>
T* WagonOf(const Train& train) {
  for (const engine::Ref<Wagon>& w : train.wagons)
    if (T* wagon = dynamic_cast<T*>(w.Get())) return wagon;
  return nullptr;
}

// A wagon's area, when the wagon shows or is to grow in once it comes on screen.
template <class T>
std::optional<GoalPlace> AreaOf(const Train& train) {
  const T* wagon = WagonOf<T>(train);
  if (!wagon || !(wagon->isActive || wagon->mustBecomeActive) || !wagon->interactable) return std::nullopt;
  return At(wagon->interactable->GetObject());
}

std::optional<double> CheapestUpgrade() {
  const UpgradeScreen* screen = UpgradeScreen::Live();
  if (!screen) return std::nullopt;
  std::optional<double> cheapest;
  for (const engine::AssetRef<UpgradeTable>& ref : screen->upgrades)
    if (const UpgradeTable* table = ref.Get())
      if (const std::optional<double> price = UpgradeScreen::NextPrice(*table);
          price && (!cheapest || *price < *cheapest))
        cheapest = price;
  return cheapest;
}

// Where the train stops at a station: its train sensor, else the station itself.
engine::Object& PlatformOf(const TrainStation& station) {
  return station.trainSensor ? station.trainSensor->GetObject() : station.GetObject();
}

// The segment whose middle lies nearest to `point`.
int NearestSegment(const RailSpawner& rail, glm::vec3 point) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < rail.SegmentCount(); ++i)
    if (const RailSegment* s = rail.segments[static_cast<std::size_t>(i)].Get())
      if (const float d = glm::distance(Flat(s->GetTransform().Position()), Flat(point)); d < bestDistance) {
        bestDistance = d;
        best = i;
      }
  return best;
}

}  // namespace

GoalState GoalSensor::Read(glm::vec3 player, const TutorialPanel* tutorial) {
  GoalState state;
  ReadTutorial(state, tutorial);
  if (std::optional<TutorialWait::Wallet> wallet = TutorialWait::Read()) state.wallet = *wallet;
  state.cheapestUpgrade = CheapestUpgrade();
  ReadBlocks(state, Flat(player));
  ReadPieces(state, player);
  ReadRail(state);
  ReadTrain(state);
  return state;
}

void GoalSensor::ReadTutorial(GoalState& out, const TutorialPanel* tutorial) const {
  if (!tutorial || tutorial->IsOver() || !tutorial->IsActiveAndEnabled()) return;
  out.tutorialStep = tutorial->currentStep;
  if (engine::Object* arrow = tutorial->ShownArrow()) out.tutorialArrow = At(*arrow, true);
}

// The blocks of the loaded terrains: the nearest holding any ore, iron, gold, and the tutorial's
// kind of block (one holding gold, since the sale comes next, before one without).
void GoalSensor::ReadBlocks(GoalState& out, glm::vec2 player) {
  terrains_.clear();
  MiningTerrain::LoadedTerrains(terrains_);
  Nearest ore(player), iron(player), gold(player), hinted(player), hintedGold(player);
  for (const MiningTerrain* terrain : terrains_)
    for (const BlockState& cell : terrain->blockStates) {
      MiningBlock* block = cell.blockObj.Get();
      if (!block || !block->GetObject().ActiveInHierarchy()) continue;
      engine::Object& object = block->GetObject();
      const bool hasIron = block->CurrentIron() > 0, hasGold = block->CurrentGold() > 0;
      if (hasIron || hasGold) ore.Offer(object);
      if (hasIron) iron.Offer(object);
      if (hasGold) gold.Offer(object);
      if (block->BlockName() != TutorialPanel::kTutorialBlock) continue;
      hinted.Offer(object);
      if (hasGold) hintedGold.Offer(object);
    }
  ore.Into(out.ore);
  iron.Into(out.ironOre);
  gold.Into(out.goldOre);
  hintedGold.Into(out.tutorialBlock);
  if (!out.tutorialBlock) hinted.Into(out.tutorialBlock);
}

// Pieces lying near the player, ready to pick up, win over blocks farther away.
void GoalSensor::ReadPieces(GoalState& out, glm::vec3 player) {
  const int layer = engine::ProjectSettings::Current().LayerIndex("Ore");
  if (layer < 0) return;
  engine::Physics::OverlapSphere(player, pickupRadius, near_, 1u << layer, false);
  const glm::vec2 from = Flat(player);
  Nearest ore(from), iron(from), gold(from);
  for (const engine::Collider* collider : near_) {
    engine::Object& object = collider->GetObject();
    const CollectableOre* piece = object.GetComponent<CollectableOre>();
    if (!piece || !object.ActiveInHierarchy() || !piece->CanBeCollected()) continue;
    ore.Offer(object);
    (piece->OreName() == Wagon_GoldOreBuyer::kGold ? gold : iron).Offer(object);
  }
  ore.Into(out.ore);
  iron.Into(out.ironOre);
  gold.Into(out.goldOre);
}

// The frontier's pay area, and the next station of the zone not visited yet that the built rail
// reaches (the train stops half a segment short of the frontier: one segment is left to spare).
void GoalSensor::ReadRail(GoalState& out) {
  RailSpawner* rail = RailFrontier::Rail();
  if (!rail || !rail->IsLaidOut()) return;
  out.railComplete = rail->CurrentSegment() >= rail->SegmentCount();
  if (RailSegment* frontier = RailFrontier::Segment())
    out.frontier = At(frontier->interactable ? frontier->interactable->GetObject() : frontier->GetObject());
  stations_.clear();
  TrainStation::ActiveStations(stations_);
  const TrainStation* next = nullptr;
  for (const TrainStation* station : stations_) {
    if (station->hasTrainPassed || station->zone.Get() != rail->Zone()) continue;
    const glm::vec3 platform = PlatformOf(*station).GetTransform().Position();
    const bool reached = out.railComplete || NearestSegment(*rail, platform) + 1 < rail->CurrentSegment();
    if (reached && (!next || station->StationNumber() < next->StationNumber())) next = station;
  }
  if (next) out.station = At(PlatformOf(*next));
}

void GoalSensor::ReadTrain(GoalState& out) const {
  const Train* train = Train::Instance();
  if (!train) return;
  out.riding = train->HasPlayerUp();
  if (train->trainInteractable) out.train = At(train->trainInteractable->GetObject());
  out.buyer = AreaOf<Wagon_GoldOreBuyer>(*train);
  out.upgrades = AreaOf<Wagon_Upgrades>(*train);
}

}  // namespace Orvane
