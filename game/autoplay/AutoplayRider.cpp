#include "game/autoplay/AutoplayRider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineFollower.h"
#include "engine/store/StoreService.h"
#include "game/autoplay/AutoplayShopper.h"
#include "game/economy/CurrencyManager.h"
#include "game/flow/ComingSoonSign.h"
#include "game/flow/TutorialPanel.h"
#include "game/flow/Zone.h"
#include "game/mining/Miner.h"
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

constexpr double kErrandsPause = 20.0;    // game seconds after a round of wagon errands before another
constexpr float kLane = 2.3f;             // units beside the rail: clear of the train and of a barrier
constexpr float kLaneStep = 3.0f;         // units along the lane per waypoint
constexpr float kTrainClearance = 3.0f;   // units past the train's end cars where the way round it crosses
constexpr float kAtTheEnd = 0.5f;         // units along the rail from that crossing that count as there
constexpr float kNearAlong = 2.5f;        // goals closer than this along the rail are walked to directly
constexpr double kBoardPatience = 1.5;    // seconds in the boarding area before stepping out
constexpr double kStepOutSeconds = 1.2;   // how long the step out lasts
constexpr float kStepOutDistance = 4.0f;  // units
constexpr double kUpgradeSettle = 1.0;
constexpr double kWagonWait =
    4.0;  // seconds after getting off for a wagon to grow in    // seconds at the upgrade wagon before judging the shop

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

// Whether the straight way between two points crosses the rail.
bool Across(AutoplayRider::RailPoint a, AutoplayRider::RailPoint b) {
  return (a.lateral >= 0.0f) != (b.lateral >= 0.0f);
}

template <class T>
T* WagonOf(const Train& train) {
  for (const engine::Ref<Wagon>& w : train.wagons)
    if (T* wagon = dynamic_cast<T*>(w.Get())) return wagon;
  return nullptr;
}

const Interactable* AreaOf(const Wagon_Interactable* wagon) { return wagon ? wagon->interactable.Get() : nullptr; }

RailSpawner* RailOf(const Zone& zone) { return zone.GetObject().GetComponentInChildren<RailSpawner>(); }

// Where a point lies along the rail: the nearest of samples 4 units apart, then of samples half a
// unit apart round it, then along its tangent; `lateral` is its signed distance from the rail.
// (Asked a few times a frame: the coarse pass keeps it to some 50 samples of the spline.)
float AlongRail(const engine::Spline& spline, glm::vec2 p, float& lateral) {
  const float length = spline.Length();
  auto nearest = [&](float from, float to, float step) {
    float best = std::numeric_limits<float>::max(), at = from;
    for (float d = std::max(from, 0.0f); d <= std::min(to, length); d += step) {
      const float dist = glm::distance(Flat(spline.PositionAtDistance(d)), p);
      if (dist < best) {
        best = dist;
        at = d;
      }
    }
    return at;
  };
  constexpr float kCoarse = 4.0f, kFine = 0.5f;
  const float rough = nearest(0.0f, length, kCoarse);
  const float at = nearest(rough - kCoarse, rough + kCoarse, kFine);
  const glm::vec2 t = glm::normalize(Flat(spline.TangentAtDistance(at)));
  const glm::vec2 from = p - Flat(spline.PositionAtDistance(at));
  lateral = glm::dot(from, glm::vec2(-t.y, t.x));
  return at + glm::dot(from, t);
}

}  // namespace

void AutoplayRider::Connect(engine::Behaviour& host) {
  host.Listen(TrainStation::OnTrainArrivedAtStation, [this](TrainStation& station, const auto&) {
    BeginWagonErrands();
    ++stationStops_;
    engine::Log::Info("[AutoplayBot] At station {}", station.StationNumber());
  });
  // The end counts once the train has carried the miner there; walking past the sign while
  // paying the last segments does not end the errands.
  host.Listen(ComingSoonSign::OnReached, [this] {
    const Train* train = Train::Instance();
    if (reachedEnd_ || !train || !Riding(*train)) return;
    engine::Log::Info("[AutoplayBot] Rode to the end of the line at {:.2f} s", engine::Time::time());
    reachedEnd_ = true;
  });
  host.Listen(Miner::OnEnterExitTrain, [this](bool entering) {
    if (!entering) return;
    ++rides_;
    boardingSince_ = -1.0;
    const Zone* zone = Zone::Current();
    engine::Log::Info("[AutoplayBot] Boarded the train in {} at {:.2f} s", zone ? zone->ID : std::string(),
                      engine::Time::time());
  });
}

AutoplayRider::Errand AutoplayRider::Step(glm::vec2 player, const AutoplayShopper& shopper, glm::vec2& goal) {
  Train* train = Train::Instance();
  if (!train || !Miner::Instance()) return Errand::Mine;
  if (Riding(*train)) return Errand::Rest;
  if (reachedEnd_) return Errand::Mine;
  ResumeAtStation();
  WagonErrandsDue(*train, shopper);
  const bool walk =
      (wagonErrands_ && WagonsGoal(player, shopper, goal)) || PayGoal(player, goal) || BoardGoal(player, *train, goal);
  if (!walk) return Errand::Mine;
  goal = ByTheRail(player, goal);
  return Errand::Walk;
}

// A game started again while the train stood at a station raises no arrival (the station was
// reached before): the first moments look for the train inside a reached station's sensor, and
// the wagons' errands are done as after an arrival.
void AutoplayRider::ResumeAtStation() {
  if (resumeChecked_ || wagonErrands_) return;
  const double now = engine::Time::time();
  if (firstStep_ < 0.0) firstStep_ = now;
  resumeChecked_ = now - firstStep_ > kResumeWindow;
  stations_.clear();
  TrainStation::ActiveStations(stations_);
  for (const TrainStation* station : stations_) {
    const Sensor* sensor = station->trainSensor.Get();
    if (!station->hasTrainPassed || !sensor || !sensor->IsActive) continue;
    BeginWagonErrands();
    resumeChecked_ = true;
    engine::Log::Info("[AutoplayBot] At station {} (the game started there)", station->StationNumber());
    return;
  }
}

// A round of wagon errands starts afresh: the gold first, then the upgrades, timed from now.
void AutoplayRider::BeginWagonErrands() {
  wagonErrands_ = true;
  soldGold_ = false;
  upgradeSince_ = offSince_ = -1.0;
}

// Between stations the wagons are walked to as a player would: when the coins cover an upgrade
// (the fares of the last stop come in after its errands), or when the tutorial asks for the gold
// to be sold. A train on the move is not chased, and a round that ended lets a while pass first.
void AutoplayRider::WagonErrandsDue(const Train& train, const AutoplayShopper& shopper) {
  if (wagonErrands_ || train.isMoving) return;
  const double now = engine::Time::time();
  if (errandsDoneAt_ >= 0.0 && now - errandsDoneAt_ < kErrandsPause) return;
  const bool shop = shopper.Affordable() && Shown(WagonOf<Wagon_Upgrades>(train));
  const bool sell = engine::Store().GetInt(TutorialPanel::kStepKey, 0) == TutorialStep::SellGold &&
                    CurrencyManager::GetCurrencyValue(Wagon_GoldOreBuyer::kGold) >= 1.0 &&
                    Shown(WagonOf<Wagon_GoldOreBuyer>(train));
  if (!shop && !sell) return;
  BeginWagonErrands();
  engine::Log::Info("[AutoplayBot] Walking to the wagons to {}", shop ? "shop" : "sell the gold");
}

glm::vec2 AutoplayRider::ByTheRail(glm::vec2 player, glm::vec2 goal) const {
  Zone* zone = Zone::Current();
  RailSpawner* rail = zone ? RailOf(*zone) : nullptr;
  const engine::Spline* spline = zone ? zone->Spline.Get() : nullptr;
  if (!rail || !spline) return goal;
  float playerSide = 0.0f, goalSide = 0.0f;
  const float from = AlongRail(*spline, player, playerSide), to = AlongRail(*spline, goal, goalSide);
  if (std::abs(to - from) < kNearAlong) return goal;
  const float next = from + std::clamp(to - from, -kLaneStep, kLaneStep);
  const glm::vec2 t = glm::normalize(Flat(spline->TangentAtDistance(next)));
  const float side = playerSide >= 0.0f ? 1.0f : -1.0f;  // stay on the player's side of the rail
  return Flat(spline->PositionAtDistance(next)) + glm::vec2(-t.y, t.x) * (side * kLane);
}

// The train, locomotive and wagons, covers the rail from `rear` to `front` (units along it).
bool AutoplayRider::TrainSpan(const engine::Spline& spline, float& rear, float& front) {
  const Train* train = Train::Instance();
  const engine::SplineFollower* loco = train ? train->locomotiveController.Get() : nullptr;
  if (!loco) return false;
  float lateral = 0.0f;
  rear = front = AlongRail(spline, Flat(loco->GetTransform().Position()), lateral);
  for (const engine::Ref<Wagon>& w : train->wagons)
    if (const Wagon* wagon = w.Get(); wagon && wagon->isActive) {
      const float at = AlongRail(spline, Flat(wagon->GetTransform().Position()), lateral);
      rear = std::min(rear, at);
      front = std::max(front, at);
    }
  return true;
}

glm::vec2 AutoplayRider::AroundTheTrain(glm::vec2 player, glm::vec2 goal) const {
  const Zone* zone = Zone::Current();
  const engine::Spline* spline = zone ? zone->Spline.Get() : nullptr;
  if (!spline) return goal;
  RailPoint from, to;
  from.along = AlongRail(*spline, player, from.lateral);
  to.along = AlongRail(*spline, goal, to.lateral);
  float rear = 0.0f, front = 0.0f;
  if (!Across(from, to) || !TrainSpan(*spline, rear, front)) return goal;  // the train is looked for only then
  const std::optional<RailPoint> via = RoundTheTrain(from, to, rear, front, 0.0f, spline->Length());
  if (!via) return goal;
  const glm::vec2 t = glm::normalize(Flat(spline->TangentAtDistance(via->along)));
  return Flat(spline->PositionAtDistance(via->along)) + glm::vec2(-t.y, t.x) * via->lateral;
}

std::optional<AutoplayRider::RailPoint> AutoplayRider::RoundTheTrain(RailPoint player, RailPoint goal, float rear,
                                                                     float front, float railStart, float railEnd) {
  if (!Across(player, goal)) return std::nullopt;
  // Where the straight way crosses the rail, and whether the train stands there.
  const float crossing = player.along + (goal.along - player.along) * player.lateral / (player.lateral - goal.lateral);
  rear -= kTrainClearance;
  front += kTrainClearance;
  if (crossing < rear || crossing > front) return std::nullopt;
  const bool rearOpen = rear >= railStart, frontOpen = front <= railEnd;
  if (!rearOpen && !frontOpen) return std::nullopt;
  const bool atRear = rearOpen && (std::abs(crossing - rear) < std::abs(front - crossing) || !frontOpen);
  const float end = atRear ? rear : front;
  const float side = player.lateral >= 0.0f ? 1.0f : -1.0f;
  // Beside the end already, or past it, the player crosses there. Judged by where the player is
  // and not by the straight way from it (which may still cross a little inside the end), so a
  // player that has walked exactly onto the lane point walks on instead of standing on its goal.
  const bool byTheEnd = atRear ? player.along <= rear + kAtTheEnd : player.along >= front - kAtTheEnd;
  return RailPoint{end, byTheEnd ? -side * kLane : side * kLane};
}

bool AutoplayRider::HasUpgradeWagon() const {
  const Train* train = Train::Instance();
  return train && Shown(WagonOf<Wagon_Upgrades>(*train));
}

bool AutoplayRider::MayOpenScreenByKey() const {
  const Train* train = Train::Instance();
  const bool wagonInTrain = train && WagonOf<Wagon_Upgrades>(*train);
  return !HasUpgradeWagon() && !(wagonErrands_ && wagonInTrain);
}

// The seat has a child from the jump on until the jump off has begun.
bool AutoplayRider::Riding(const Train& train) const {
  const engine::Object* seat = train.playerOnboardPosition.Get();
  return seat && seat->ChildCount() > 0;
}

bool AutoplayRider::Shown(const Wagon* wagon) {
  return wagon && wagon->isActive && wagon->GetTransform().LocalScale().x > 0.9f;
}

// Pays as it goes: once the iron covers the frontier segment's remaining price and the next few
// (WorthTheWalk), the bot walks into the frontier segment's pay area, standing in the lane beside
// the rail, and stays at the frontier while it moves on until the iron is spent.
bool AutoplayRider::PayGoal(glm::vec2 player, glm::vec2& goal) {
  Zone* zone = Zone::Current();
  RailSpawner* rail = zone ? RailOf(*zone) : nullptr;
  const int frontier = rail ? rail->CurrentSegment() : 0;
  if (!rail || !rail->IsLaidOut() || frontier >= rail->SegmentCount() || frontier < 0) {
    paying_ = false;
    return false;
  }
  RailSegment* segment = rail->segments[static_cast<std::size_t>(frontier)].Get();
  const int remaining = segment ? segment->RemainingIron() : zone->IronToBuild;
  const bool was = paying_;
  paying_ = KeepPaying(paying_, CurrencyManager::GetCurrencyValue("Iron"), remaining, zone->IronToBuild,
                       rail->SegmentCount() - frontier);
  if (paying_ && !was)
    engine::Log::Info("[AutoplayBot] Paying the rail of {} from segment {} at {:.2f} s", zone->ID, frontier,
                      engine::Time::time());
  if (!paying_) return false;
  const Interactable* area = segment ? segment->interactable.Get() : nullptr;
  if (!area) return false;
  glm::vec3 at, tangent;
  rail->InterpolateAndGetTangent(0.5f * (segment->startDistance + segment->endDistance), at, tangent);
  glm::vec2 side(-tangent.z, tangent.x);
  if (glm::length(side) < 1e-4f) side = {1.0f, 0.0f};
  side = glm::normalize(side);
  if (glm::dot(player - Flat(at), side) < 0.0f) side = -side;  // stay on the side the player is on
  goal = Flat(area->GetTransform().Position()) + side * kLane;
  return true;
}

bool AutoplayRider::WorthTheWalk(double iron, int frontierRemaining, int price, int segmentsLeft) {
  if (segmentsLeft <= 0) return false;
  const int batch = std::min(kPayBatch, segmentsLeft);
  const double needed = frontierRemaining + static_cast<double>(batch - 1) * price;
  return iron >= std::max(needed, 1.0);
}

// Started, the paying goes on while there is a whole unit of iron to put in: the bot leaves the
// rail with empty pockets instead of turning back and forth at a threshold.
bool AutoplayRider::KeepPaying(bool paying, double iron, int frontierRemaining, int price, int segmentsLeft) {
  if (segmentsLeft <= 0 || iron < 1.0) return false;
  return paying || WorthTheWalk(iron, frontierRemaining, price, segmentsLeft);
}

// The wagons' errands after a station stop: the gold first, then the upgrades the coins cover.
bool AutoplayRider::WagonsGoal(glm::vec2, const AutoplayShopper& shopper, glm::vec2& goal) {
  const Train* train = Train::Instance();
  const auto* buyer = WagonOf<Wagon_GoldOreBuyer>(*train);
  const double now = engine::Time::time();
  if (offSince_ < 0.0) offSince_ = now;
  // A wagon still growing in (it unlocks once it has been on screen) is waited for a moment.
  const bool growing = buyer && !Shown(buyer) && now - offSince_ < kWagonWait;
  if (!soldGold_ && !growing && (!Shown(buyer) || CurrencyManager::GetCurrencyValue(Wagon_GoldOreBuyer::kGold) < 1.0)) {
    engine::Log::Info("[AutoplayBot] {}; coins {}", Shown(buyer) ? "Sold the gold" : "No gold buyer to sell to",
                      CurrencyManager::Currency());
    soldGold_ = true;
  }
  if (!soldGold_)
    if (const Interactable* area = AreaOf(buyer)) {
      goal = Flat(area->GetTransform().Position());
      return true;
    }
  if (!soldGold_) soldGold_ = true;
  const auto* upgrades = WagonOf<Wagon_Upgrades>(*train);
  const Interactable* area = AreaOf(upgrades);
  // Walking up to a wagon not yet unlocked brings it on screen, and it grows in.
  if (area && !Shown(upgrades) && shopper.Affordable() && now - offSince_ < 2.0 * kWagonWait) {
    goal = Flat(area->GetTransform().Position());
    return true;
  }
  if (Shown(upgrades) && area) {
    const glm::vec2 at = Flat(area->GetTransform().Position());
    if (upgradeSince_ < 0.0 || shopper.Affordable() || now - upgradeSince_ < kUpgradeSettle) {
      if (upgradeSince_ < 0.0 && shopper.Affordable()) {
        upgradeSince_ = now;
        engine::Log::Info("[AutoplayBot] Shopping at the upgrade wagon");
      }
      if (upgradeSince_ >= 0.0) {
        goal = at;
        return true;
      }
    }
  }
  wagonErrands_ = false;
  errandsDoneAt_ = now;
  return false;
}

// A ride is due when the zone's rail is all paid, when the tutorial asks for boarding, or when
// the built rail carries the train to a station of this zone it has not reached: a player rides
// there for the fares rather than waiting for the whole rail.
bool AutoplayRider::RideDue(const Train& train, const Zone& zone, const RailSpawner& rail) {
  if (rail.CurrentSegment() >= rail.SegmentCount()) return true;
  if (engine::Store().GetInt(TutorialPanel::kStepKey, 0) == TutorialStep::EnterTrain) return true;
  const engine::Spline* spline = zone.Spline.Get();
  if (!spline) return false;
  stations_.clear();
  TrainStation::ActiveStations(stations_);
  for (const TrainStation* station : stations_) {
    if (station->hasTrainPassed || station->zone.Get() != &zone) continue;
    const Sensor* sensor = station->trainSensor.Get();
    const engine::Object& at = sensor ? sensor->GetObject() : station->GetObject();
    float lateral = 0.0f;
    if (AlongRail(*spline, Flat(at.GetTransform().Position()), lateral) <= train.targetPositionInSpline) return true;
  }
  return false;
}

// With a ride due and the train able to set off (its cabin indicator shows), walk into the
// boarding area; standing in it without being taken, step out and walk in again.
bool AutoplayRider::BoardGoal(glm::vec2 player, Train& train, glm::vec2& goal) {
  Zone* zone = Zone::Current();
  const RailSpawner* rail = zone ? RailOf(*zone) : nullptr;
  if (!rail || !rail->IsLaidOut()) return false;
  const engine::Object* indicator = train.cabinIndicator.Get();
  const Interactable* area = train.trainInteractable.Get();
  if (!indicator || !area || !indicator->ActiveSelf() || !RideDue(train, *zone, *rail)) return false;
  const glm::vec2 at = Flat(area->GetTransform().Position());
  const double now = engine::Time::time();
  if (now < stepOutUntil_) {
    glm::vec2 away = player - at;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec2(1.0f, 0.0f);
    goal = at + away * kStepOutDistance;
    return true;
  }
  if (glm::distance(player, at) < area->Radius()) {
    if (boardingSince_ < 0.0) boardingSince_ = now;
    if (now - boardingSince_ > kBoardPatience) {
      stepOutUntil_ = now + kStepOutSeconds;
      boardingSince_ = -1.0;
    }
  } else {
    boardingSince_ = -1.0;
  }
  goal = at;
  return true;
}

}  // namespace Orvane
