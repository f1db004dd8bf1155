/*
 * Runs the passenger exchange as a chain of routines: Arrived picks the platform side and starts
 * Exchange, which awaits Unload and then LoadFrom. Boarding ends through an event instead:
 * Passenger::OnEnteredWagon reaches PassengerEntered, which seats the passenger and calls Finish
 * when it is lastPassengerToEnter. These steps share the passengers list and each WagonIndex with
 * Load, which rebuilds them at start. Two stored counts, the load and the fares owed, are written
 * before an exchange first waits, and PayOwedFares needs the list that Load has filled.
 */
#include "game/train/Wagon_Passengers.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/StoreService.h"
#include "game/economy/UpgradeScreen.h"
#include "game/train/Passenger.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {
namespace {
using KobResources::KobUtils::GenericCoroutines;
const int kOpen = engine::Animator::StringToHash("open");
const int kClose = engine::Animator::StringToHash("close");
}  // namespace

void Wagon_Passengers::Reflect(engine::Visitor& v) {
  Wagon::Reflect(v);
  v("capacityTable", capacityTable);
  v("passengerTemplate", passengerTemplate);
  v("timeBetweenUnload", timeBetweenUnload);
  v("animator", animator);
  v("passengerPosition", passengerPosition);
  v("seats", seats);
  v("leftDisembarkPoint", leftDisembarkPoint);
  v("leftJumpPoint", leftJumpPoint);
  v("rightDisembarkPoint", rightDisembarkPoint);
  v("rightJumpPoint", rightJumpPoint);
  v("nominator", nominator);
}

std::string Wagon_Passengers::Validate() const {
  if (timeBetweenUnload < 0.0f) return "timeBetweenUnload must not be negative";
  return {};
}

void Wagon_Passengers::OnCreated() {
  Wagon::OnCreated();
  // Load clamps the saved count to maxCapacity, so the level has to be in place before Start runs;
  // without a table the capacity stays at 0.
  if (const CapacityUpgradeTable* table = capacityTable.Get()) SetCapacityLevel(UpgradeScreen::StoredLevel(*table));
  ListenForLife(TrainStation::OnTrainArrivedAtStation,
                [this](TrainStation& station, const TrainStation::Passengers& waiting) { Arrived(station, waiting); });
  ListenForLife(UpgradeScreen::OnUpgradeBought, [this](const UpgradeTable& t, int level) { UpgradeBought(t, level); });
  ListenForLife(Passenger::OnEnteredWagon, [this](Passenger& p) { PassengerEntered(p); });
}

// ---- capacity ----

void Wagon_Passengers::UpgradeBought(const UpgradeTable& table, int level) {
  const CapacityUpgradeTable* own = capacityTable.Get();
  if (!own || table.type != own->type) return;
  SetCapacityLevel(own->NearestLevel(level));
}

// Needs capacityTable to be set; both callers test it first. The cast drops any fraction, so a
// value of 4.9 gives 4 seats, and a table with no levels gives 0.
void Wagon_Passengers::SetCapacityLevel(int level) {
  const CapacityUpgradeTable& table = *capacityTable.Get();
  currentLevel = level;
  maxCapacity = table.LevelCount() > 0 ? static_cast<int>(table.Value(level)) : 0;
  if (maxCapacity < 1)
    engine::Log::Warning("[Wagon_Passengers] Level {} of \"{}\" seats nobody; exchanges end without boarding", level,
                         table.type);
}

// ---- seats ----

glm::vec3 Wagon_Passengers::SeatPosition(int k) const {
  // A stack slot is local to the stack's root object, hence the transform to world space. A
  // negative k, such as the -1 of a passenger that has left, falls back to slot 0; without a stack
  // every index gives the same point.
  if (KobResources::KobUtils::Stack* stack = seats.Get())
    return stack->rootObj().GetTransform().TransformPoint(stack->GetPositionByIndex(std::max(0, k)));
  return GetTransform().TransformPoint(passengerPosition);
}

// Counts only references that still resolve, so it can be lower than passengers.size() once a
// passenger object has been destroyed.
int Wagon_Passengers::Carried() const {
  return static_cast<int>(std::count_if(passengers.begin(), passengers.end(), [](auto& p) { return bool(p); }));
}

// Seated passengers face the wagon's front, each turned a little: a passenger sitting sideways or
// backwards at a seat by the wall or an end would put its legs through it.
void Wagon_Passengers::Seat(Passenger& p, int index) {
  engine::Transform& t = p.GetTransform();
  t.SetPosition(SeatPosition(index));
  const float turn = engine::Random::Range(-kSeatTurn, kSeatTurn);
  t.SetRotation(GetTransform().Rotation() * glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
}

// ---- the exchange ----

void Wagon_Passengers::Arrived(TrainStation& station, const TrainStation::Passengers& stationPassengers) {
  const engine::Transform& t = GetTransform();
  // The sign of the projection on the wagon's right axis picks the side: an exit 3 units to the
  // right gives 3 and the right-hand points, while exactly 0 counts as left.
  const bool right = glm::dot(station.PassengerExitPosition() - t.Position(), t.Right()) > 0.0f;
  currentDisembarkPoint = t.TransformPoint(right ? rightDisembarkPoint : leftDisembarkPoint);
  currentJumpPoint = t.TransformPoint(right ? rightJumpPoint : leftJumpPoint);
  // Exchange runs on after this handler returns, so it gets its own list, with empty references
  // left out so that its size is a true head count.
  std::vector<engine::Ref<Passenger>> waiting;
  for (const engine::Ref<Passenger>& p : stationPassengers)
    if (p) waiting.push_back(p);
  engine::StartRoutine(*this, Exchange(&station, std::move(waiting)));
}

engine::Routine Wagon_Passengers::Exchange(engine::Ref<TrainStation> station,
                                           std::vector<engine::Ref<Passenger>> waiting) {
  exchanging_ = true;
  const bool stationHas = !waiting.empty();
  const bool wagonHas = Carried() > 0;
  // Everyone aboard leaves first, so boarding alone is the coming load: 6 waiting with 4 seats
  // stores 4. With 1 fare still owed, the fare count then rises to 5.
  const int boarding = stationHas ? std::min(static_cast<int>(waiting.size()), std::max(0, maxCapacity)) : 0;
  engine::Store().SetInt(kLoadedPassengersKey, boarding);
  if (boarding > 0)
    engine::Store().SetInt(kFaresOwedKey, std::max(0, engine::Store().GetInt(kFaresOwedKey, 0)) + boarding);
  co_await engine::Seconds(kDoorDelay);
  if (!wagonHas && !stationHas) {
    OnHasNoPassengers.Raise();
    exchanging_ = false;
    OnFinishedPassengerLoadUnload.Raise();
    co_return;
  }
  Doors("open");
  if (wagonHas) {
    if (TrainStation* s = station.Get()) co_await Unload(*s);
    co_await engine::Seconds(kAfterUnload);
    if (!stationHas) {
      Doors("close");
      exchanging_ = false;
      OnFinishedPassengerLoadUnload.Raise();
      co_return;
    }
  }
  co_await LoadFrom(waiting);
  if (!lastPassengerToEnter) Finish();  // no free seat: nobody to wait for
}

// Empties the list from the back, so the last to board leaves first. The station is held as a
// reference that can be rechecked after each wait; if it or a passenger is gone, the entry is
// dropped with no pause.
engine::Routine Wagon_Passengers::Unload(TrainStation& station) {
  engine::Log::Info("Unloading Passengers");
  engine::Ref<TrainStation> at = &station;
  while (!passengers.empty()) {
    engine::Ref<Passenger> p = passengers.back();
    passengers.pop_back();
    Passenger* passenger = p.Get();
    TrainStation* s = at.Get();
    if (!passenger || !s) continue;
    passenger->GoToStation(*s, {currentDisembarkPoint, currentJumpPoint});
    passenger->WagonIndex = -1;
    co_await engine::Seconds(timeBetweenUnload);
  }
}

engine::Routine Wagon_Passengers::LoadFrom(const std::vector<engine::Ref<Passenger>>& waiting) {
  engine::Log::Info("Loading Passengers");
  // Cleared first, so that if the loop boards nobody, Exchange sees it empty and finishes by
  // itself.
  lastPassengerToEnter = {};
  for (std::size_t j = 0; j < waiting.size() && Carried() < maxCapacity; ++j) {
    Passenger* p = waiting[j].Get();
    if (!p) continue;
    // The list size, not Carried(), gives the seat, so WagonIndex matches the position in
    // passengers about to be filled.
    const int seat = static_cast<int>(passengers.size());
    lastPassengerToEnter = p;
    p->EnterWagon(*this, {currentJumpPoint, currentDisembarkPoint, SeatPosition(seat)});
    passengers.emplace_back(p);
    p->WagonIndex = seat;
    co_await engine::Seconds(timeBetweenUnload);
  }
}

void Wagon_Passengers::PassengerEntered(Passenger& p) {
  // The event is shared by all passengers, so one that is not in this wagon's list is ignored.
  if (std::find(passengers.begin(), passengers.end(), engine::Ref<Passenger>(&p)) == passengers.end()) return;
  Seat(p, p.WagonIndex);
  if (lastPassengerToEnter.Get() == &p) Finish();
}

void Wagon_Passengers::Finish() {
  lastPassengerToEnter = {};
  exchanging_ = false;
  OnFinishedPassengerLoadUnload.Raise();
  engine::Log::Info("All Aboard!");
  Doors("close");
  // The list is read when the delay ends, so it covers those aboard at that moment; the Ref lets
  // the callback do nothing if the wagon is gone.
  GenericCoroutines::DoAfterTime(
      kSeatedKinematic,
      [self = engine::Ref<Wagon_Passengers>(this)] {
        if (Wagon_Passengers* w = self.Get())
          for (const engine::Ref<Passenger>& p : w->passengers)
            if (Passenger* passenger = p.Get()) passenger->EnableKinematic();
      },
      this);
}

void Wagon_Passengers::Doors(const char* trigger) {
  // Only the first letter is looked at: 'o' opens, anything else closes.
  if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger[0] == 'o' ? kOpen : kClose);
}

// ---- start-up ----

void Wagon_Passengers::Load() {
  const int saved = engine::Store().GetInt(kLoadedPassengersKey, 0);
  // Capacity only grows, so a count above today's capacity did not come from this game.
  const int count = std::clamp(saved, 0, std::max(0, maxCapacity));
  if (count != saved)
    engine::Log::Warning("[Wagon_Passengers] \"{}\" holds {}; seating {}", kLoadedPassengersKey, saved, count);
  const engine::Object* source = passengerTemplate.Get();
  if (count > 0 && !source) {
    engine::Log::Error("[Wagon_Passengers] {} has no passengerTemplate; {} saved passengers are not shown",
                       GetObject().Name(), count);
    // Leaving here skips PayOwedFares, so the fare count stays stored for a later start.
    return;
  }
  for (int k = 0; k < count; ++k) {
    engine::Object* copy = engine::Instantiate(*source, &GetObject());
    Passenger* p = copy ? copy->GetComponent<Passenger>() : nullptr;
    if (!p) continue;
    passengers.emplace_back(p);
    p->WagonIndex = k;
    if (PlayerNominator* names = nominator.Get(); names && p->nameText) names->NameTag(*p->nameText);
    Seat(*p, k);
    p->SetSitting(true);
    p->DisableKinematic(kLoadedSettleTime);
    // The shift comes after Seat, which sets the position outright and would wipe it out.
    const float dx = engine::Random::Range(-kLoadedJitter, kLoadedJitter);
    const float dz = engine::Random::Range(-kLoadedJitter, kLoadedJitter);
    p->GetTransform().Translate({dx, 0.0f, dz});
  }
  PayOwedFares();
}

// The passengers boarded last are the ones whose coins were still to come when the game ended.
// Each coin lowers the count only when it is collected, so a kill before that leaves it owed once
// more. A count outside 0 ... seated (a hand-edited save: every exchange's coins are collected long
// before the next one begins) is held to it with a warning. Nothing is written when nothing was
// owed: a game that never stopped mid-exchange keeps no such key.
void Wagon_Passengers::PayOwedFares() {
  const int saved = engine::Store().GetInt(kFaresOwedKey, 0);
  const int carried = static_cast<int>(passengers.size());
  const int owed = std::clamp(saved, 0, carried);
  if (owed != saved) {
    engine::Log::Warning("[Wagon_Passengers] \"{}\" holds {}; {} fare(s) owed", kFaresOwedKey, saved, owed);
    engine::Store().SetInt(kFaresOwedKey, owed);
  }
  // With 5 aboard and 2 owed, k runs over 3 and 4, the tail of the boarding order.
  for (int k = carried - owed; k < carried; ++k)
    if (Passenger* p = passengers[static_cast<std::size_t>(k)].Get()) p->DropCoin(&FareCollected);
}

void Wagon_Passengers::FareCollected() {
  const int owed = engine::Store().GetInt(kFaresOwedKey, 0);
  if (owed > 0) engine::Store().SetInt(kFaresOwedKey, owed - 1);
}

ORVANE_REGISTER_COMPONENT(Wagon_Passengers);

}  // namespace Orvane
