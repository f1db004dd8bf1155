#include "game/flow/TutorialPanel.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/motion/Spline.h"
#include "engine/store/StoreService.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"
#include "game/flow/ScreenIndicator.h"
#include "game/flow/Zone.h"
#include "game/mining/JoystickInputManager.h"
#include "game/mining/Miner.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/Sensor.h"
#include "game/train/RailSpawner.h"
#include "game/train/Train.h"
#include "game/train/Wagon_GoldOreBuyer.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {

using KobResources::KobUtils::GenericCoroutines;
using HintField = TutorialPanel::Hint TutorialPanel::*;

// What a step shows, points at and hides; its own subscriptions are in its set-up.
struct TutorialPanel::StepDef {
  std::array<HintField, 2> shows;  // at the start (null: none)
  HintField arrow;                 // the step's world arrow; the indicator points at it while it shows
  std::array<HintField, 2> hides;  // at the end
  void (TutorialPanel::*setUp)();
  bool hidesIndicator;                                   // at the end
  bool (TutorialPanel::*alreadyDone)() const = nullptr;  // true: the step ends as soon as it starts
};

namespace {

constexpr float kMinedWait = 2.0f;       // seconds from the first swing to the end of step 1
constexpr float kRailHintsDelay = 3.0f;  // seconds between the end of step 1 and the rail hints
constexpr float kArrivalWait = 2.0f;     // seconds from a station arrival to the end of step 4
constexpr float kTrainArrowDelay = 0.2f;
constexpr std::string_view kRidePosition = "PlayerRidePosition";

engine::Object* FindDescendant(engine::Object& from, std::string_view name) {
  for (std::size_t i = 0; i < from.ChildCount(); ++i) {
    engine::Object* child = from.GetChild(i);
    if (child->Name() == name) return child;
    if (engine::Object* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// Where the miner rides: the locomotive's "PlayerRidePosition", else the train's onboard
// position, else the locomotive itself; null without a train.
engine::Object* RidePosition() {
  Train* train = Train::Instance();
  if (!train) return nullptr;
  engine::Object* locomotive = train->GetObject().Find("Locomotive");
  if (locomotive)
    if (engine::Object* ride = FindDescendant(*locomotive, kRidePosition)) return ride;
  if (train->playerOnboardPosition) return train->playerOnboardPosition.Get();
  return locomotive;
}

// The station the ride is heading for: the lowest number not reached yet. `stations` is scratch.
TrainStation* NextStation(std::vector<TrainStation*>& stations) {
  stations.clear();
  TrainStation::ActiveStations(stations);
  TrainStation* best = nullptr;
  for (TrainStation* s : stations)
    if (!s->hasTrainPassed && (!best || s->StationNumber() < best->StationNumber())) best = s;
  return best;
}

// Without a currency manager there is nothing to judge by: the step shows as it is.
std::optional<TutorialWait::Need> NeedOf(int step) {
  const std::optional<TutorialWait::Wallet> wallet = TutorialWait::Read();
  return wallet ? TutorialWait::Missing(step, *wallet) : std::nullopt;
}

// A designer's text with its "{0}" replaced by the amount.
std::string WithAmount(std::string text, int amount) {
  constexpr std::string_view kSlot = "{0}";
  const std::string number = std::to_string(amount);
  for (std::size_t at = text.find(kSlot); at != std::string::npos; at = text.find(kSlot, at + number.size()))
    text.replace(at, kSlot.size(), number);
  return text;
}

int ReadStep() {
  const int stored = engine::Store().GetInt(TutorialPanel::kStepKey, 0);
  if (stored >= 0) return stored;
  engine::Log::Warning("[TutorialPanel] Stored step {} is no step; the tutorial starts at 0", stored);
  return 0;
}

}  // namespace

const TutorialPanel::StepDef& TutorialPanel::Step(int step) {
  using P = TutorialPanel;
  static const std::array<StepDef, kLastStep + 1> kSteps{{
      {{&P::swipeToMoveObj, nullptr}, nullptr, {&P::swipeToMoveObj, nullptr}, &P::SetUpMove, false},
      {{&P::getTheOresObj, &P::getTheOresArrow},
       &P::getTheOresArrow,
       {&P::getTheOresObj, &P::getTheOresArrow},
       &P::SetUpOres,
       false},
      {{&P::buildRailsObj, &P::buildRailsArrow},
       &P::buildRailsArrow,
       {&P::buildRailsObj, &P::buildRailsArrow},
       &P::SetUpRails,
       false,
       &P::RailReachesNextStation},
      // The train arrow follows 0.2 s later, on the train.
      {{&P::enterTrainObj, nullptr},
       &P::trainArrow,
       {&P::enterTrainObj, &P::trainArrow},
       &P::SetUpTrain,
       false,
       &P::ZoneStationsReached},
      {{&P::getToStationObj, &P::stationArrow},
       &P::stationArrow,
       {&P::getToStationObj, &P::stationArrow},
       &P::SetUpStation,
       true,
       &P::ZoneStationsReached},
      {{&P::hitBlockObj, nullptr}, nullptr, {&P::hitBlockObj, nullptr}, &P::SetUpBlock, false},
      {{&P::sellRubysObj, nullptr}, nullptr, {&P::sellRubysObj, nullptr}, &P::SetUpSell, true},
      {{&P::upgradeHammerObj, nullptr},
       nullptr,
       {&P::upgradeHammerObj, nullptr},
       &P::SetUpUpgrade,
       true,
       &P::HammerAlreadyBought},
  }};
  return kSteps[static_cast<std::size_t>(step)];
}

void TutorialPanel::Reflect(engine::Visitor& v) {
  ScreenUI::Reflect(v);
  v("swipeToMoveObj", swipeToMoveObj);
  v("getTheOresObj", getTheOresObj);
  v("getTheOresArrow", getTheOresArrow);
  v("lastSegmentIndexForTutorial", lastSegmentIndexForTutorial);
  v("buildRailsObj", buildRailsObj);
  v("buildRailsArrow", buildRailsArrow);
  v("enterTrainObj", enterTrainObj);
  v("trainArrow", trainArrow);
  v("getToStationObj", getToStationObj);
  v("stationArrow", stationArrow);
  v("hitBlockObj", hitBlockObj);
  v("upgradeHammerObj", upgradeHammerObj);
  v("sellRubysObj", sellRubysObj);
  v("skipButton", skipButton);
  v("stationArrowOffset", stationArrowOffset);
  v("waitHintObj", waitHintObj);
  v("waitTitle", waitTitle);
  v("waitDetail", waitDetail);
  v("ironWait", ironWait);
  v("goldWait", goldWait);
  v("coinsWait", coinsWait);
  v("coveredShift", coveredShift);
}

void TutorialPanel::Awake() {
  Hide();
  HideEveryHint();  // world arrows live outside the panel
  currentStep = ReadStep();
  // Subscribed here rather than at step 2, so the rail's frontier announced at start-up is heard.
  hearsFrontier_ = currentStep <= TutorialStep::BuildRails;
  if (hearsFrontier_)
    ListenForLife(RailSpawner::OnSegmentSetAsBuildable, [this](int i, glm::vec3 p) {
      if (hearsFrontier_) SegmentSetAsBuildable(i, p);
    });
  hearsHammer_ = !IsOver();
  if (hearsHammer_)
    ListenForLife(UpgradeScreen::OnUpgradeBought, [this](const UpgradeTable& t, int l) {
      if (hearsHammer_) HammerLevelHeard(t, l);
    });
  if (skipButton) ListenForLife(skipButton->onClick, [this] { Skip(); });
}

void TutorialPanel::Start() { StartTutorialStep(currentStep); }

void TutorialPanel::Update() {
  RefreshCover();
  RefreshWait();
  FinishIfAlreadyDone();
}

// A started step whose goal came true by other means than its own event ends here; the ride step
// that heard its arrival ends by its own wait instead.
void TutorialPanel::FinishIfAlreadyDone() {
  if (IsOver() || shownStep_ != currentStep || arrivalHeard_) return;
  const StepDef& def = Step(currentStep);
  if (def.alreadyDone && (this->*def.alreadyDone)()) Next(0.0f);
}

// A ride now would stop at the zone's next station: its train sensor (or the station itself) lies
// at or before the train's stopping point along the zone's rail.
bool TutorialPanel::RailReachesNextStation() const {
  const Train* train = Train::Instance();
  const Zone* zone = Zone::Current();
  if (!train || !zone || !zone->Spline) return false;
  const TrainStation* station = NextStation(stations_);
  if (!station || station->zone.Get() != zone) return false;
  const engine::Object* sensor = station->trainSensor ? &station->trainSensor->GetObject() : nullptr;
  const glm::vec3 at = (sensor ? *sensor : station->GetObject()).GetTransform().Position();
  return zone->Spline->WorldSpline().ClosestDistance(at) <= train->StoppingPoint();
}

// Every station of the zone the miner is in has had the train (none: nothing to ride to yet).
bool TutorialPanel::ZoneStationsReached() const {
  const Zone* zone = Zone::Current();
  if (!zone) return false;
  stations_.clear();
  TrainStation::ActiveStations(stations_);
  bool any = false;
  for (const TrainStation* s : stations_) {
    if (s->zone.Get() != zone) continue;
    if (!s->hasTrainPassed) return false;
    any = true;
  }
  return any;
}

void TutorialPanel::StartTutorialStep(int step) {
  OnStartTutorialStep.Raise(step);
  const StepDef* def = step >= 0 && step <= kLastStep ? &Step(step) : nullptr;
  if (def) {
    engine::Log::Info("[TutorialPanel] Step {} started", step);
    arrivalHeard_ = false;
    (this->*def->setUp)();
    shownStep_ = step;
    need_ = NeedOf(step);
    ShowStep(*def);
  }
  engine::Store().SetInt(kStepKey, step);
  // A step whose event came before it started (a hammer bought during steps 5 and 6) is done.
  if (def && def->alreadyDone && (this->*def->alreadyDone)()) Next(0.0f);
}

void TutorialPanel::EndTutorialStep(int step) {
  OnEndTutorialStep.Raise(step);
  if (step < 0 || step > kLastStep) return;
  const StepDef& def = Step(step);
  ShowHints(def, false);
  if (waitHintObj) waitHintObj->SetActive(false);
  need_.reset();
  shownStep_ = -1;
  UnlinkStep();
  if (step == TutorialStep::BuildRails) hearsFrontier_ = false;
  if (step == kLastStep) hearsHammer_ = false;
  if (def.hidesIndicator) ScreenIndicator::SetActive(false);
}

void TutorialPanel::Next(float delay) {
  if (IsOver()) return;
  EndTutorialStep(currentStep);
  ++currentStep;
  if (delay <= 0.0f) {
    StartTutorialStep(currentStep);
    return;
  }
  engine::Store().SetInt(kStepKey, currentStep);
  const int step = currentStep;
  // A step moved on by other means (or skipped) during the wait is not started again.
  GenericCoroutines::DoAfterTime(
      delay,
      [this, step] {
        if (currentStep == step) StartTutorialStep(step);
      },
      engine::Ref<engine::Behaviour>(this));
}

void TutorialPanel::Skip() {
  if (IsOver()) return;
  engine::Log::Info("[TutorialPanel] Tutorial skipped at step {}", currentStep);
  EndTutorialStep(currentStep);
  hearsFrontier_ = hearsHammer_ = false;
  ScreenIndicator::SetActive(false);
  HideEveryHint();
  currentStep = kLastStep + 1;
  StartTutorialStep(currentStep);
}

void TutorialPanel::JoystickPointerDown() {
  UnlinkStep();
  Next(0.0f);
}

void TutorialPanel::MinerStartedMining() {
  UnlinkStep();
  GenericCoroutines::DoAfterTime(
      kMinedWait, [this] { Next(kRailHintsDelay); }, engine::Ref<engine::Behaviour>(this));
}

void TutorialPanel::SegmentSetAsBuildable(int index, glm::vec3 position) {
  if (index > lastSegmentIndexForTutorial ||
      (shownStep_ == TutorialStep::BuildRails && currentStep == TutorialStep::BuildRails && RailReachesNextStation())) {
    Next(0.0f);
    return;
  }
  // The hidden arrow keeps the latest frontier for the rail step to point at when it starts.
  if (buildRailsArrow) buildRailsArrow->GetTransform().SetPosition(position);
  if (currentStep == TutorialStep::BuildRails && !need_) ScreenIndicator::Position(position);
}

void TutorialPanel::EnterTrain(bool entering) {
  if (entering) Next(0.0f);
}

void TutorialPanel::TrainArrivedAtStation(TrainStation&, const TrainStation::Passengers&) {
  UnlinkStep();
  arrivalHeard_ = true;
  GenericCoroutines::DoAfterTime(
      kArrivalWait, [this] { Next(0.0f); }, engine::Ref<engine::Behaviour>(this));
}

void TutorialPanel::BlockHit(MiningBlock& block, glm::vec3) {
  if (block.BlockName() == kTutorialBlock) Next(0.0f);
}

void TutorialPanel::OreSoldByPlayer() { Next(0.0f); }

void TutorialPanel::UpgradeBought(const UpgradeTable& table, int) {
  if (dynamic_cast<const PowerUpgradeTable*>(&table)) Next(0.0f);
}

void TutorialPanel::HammerLevelHeard(const UpgradeTable& table, int level) {
  if (level > 0 && dynamic_cast<const PowerUpgradeTable*>(&table)) hammerBought_ = true;
}

void TutorialPanel::SetUpMove() {
  LinkStep(JoystickInputManager::onPointerDown, [this] { JoystickPointerDown(); });
}

void TutorialPanel::SetUpOres() {
  LinkStep(Miner::OnStartMining, [this] { MinerStartedMining(); });
}

void TutorialPanel::SetUpRails() {}  // heard since creation

void TutorialPanel::SetUpTrain() {
  GenericCoroutines::DoAfterTime(
      kTrainArrowDelay, [this] { ShowTrainArrow(); }, engine::Ref<engine::Behaviour>(this));
  LinkStep(Miner::OnEnterExitTrain, [this](bool entering) { EnterTrain(entering); });
}

void TutorialPanel::ShowTrainArrow() {
  if (currentStep != TutorialStep::EnterTrain || !trainArrow) return;  // boarded within the delay
  trainArrow->SetActive(true);
  if (engine::Object* ride = RidePosition()) trainArrow->GetTransform().SetPosition(ride->GetTransform().Position());
  PointAt(trainArrow);
}

void TutorialPanel::SetUpStation() {
  PlaceStationArrow();
  LinkStep(TrainStation::OnTrainArrivedAtStation,
           [this](TrainStation& s, const TrainStation::Passengers& p) { TrainArrivedAtStation(s, p); });
}

// Stations come with the zones, so the arrow goes over the next one when there is one; else it
// stays where the content put it.
void TutorialPanel::PlaceStationArrow() {
  TrainStation* station = NextStation(stations_);
  if (station && stationArrow)
    stationArrow->GetTransform().SetPosition(station->GetTransform().Position() + stationArrowOffset);
}

void TutorialPanel::SetUpBlock() {
  LinkStep(MiningBlock::OnBlockHit, [this](MiningBlock& b, glm::vec3 p) { BlockHit(b, p); });
}

void TutorialPanel::SetUpSell() {
  LinkStep(Wagon_GoldOreBuyer::OnOreBought, [this] { OreSoldByPlayer(); });
}

void TutorialPanel::SetUpUpgrade() {
  LinkStep(UpgradeScreen::OnUpgradeBought, [this](const UpgradeTable& t, int l) { UpgradeBought(t, l); });
}

// The step's hint and arrow, or while it cannot be done yet the wait hint.
void TutorialPanel::ShowStep(const StepDef& def) {
  if (waitHintObj) waitHintObj->SetActive(need_.has_value());
  if (need_) {
    ShowWait(*need_);
    return;
  }
  ShowHints(def, true);
  if (def.arrow && (this->*def.arrow) && (this->*def.arrow)->ActiveSelf()) PointAt(this->*def.arrow);
}

// A started step whose need came or went since the last frame swaps its hints.
void TutorialPanel::RefreshWait() {
  if (IsOver() || shownStep_ != currentStep) return;  // over, or between steps
  const std::optional<TutorialWait::Need> need = NeedOf(currentStep);
  const bool changed = need.has_value() != need_.has_value();
  const bool recount = need && need_ && need->missing != need_->missing;
  need_ = need;
  if (changed) {
    const StepDef& def = Step(currentStep);
    ShowHints(def, false);
    ShowStep(def);
  } else if (recount) {
    ShowWait(*need_);
  }
}

void TutorialPanel::ShowWait(const TutorialWait::Need& need) {
  using C = TutorialWait::Currency;
  const WaitText& text = need.currency == C::Iron ? ironWait : need.currency == C::Gold ? goldWait : coinsWait;
  if (waitTitle) waitTitle->SetText(WithAmount(text.title, need.missing));
  if (waitDetail) waitDetail->SetText(WithAmount(text.detail, need.missing));
}

// The hints move out from under the upgrade screen's panel while it is open.
void TutorialPanel::RefreshCover() {
  const UpgradeScreen* screen = UpgradeScreen::Live();
  const bool covered = screen && screen->IsOpen();
  if (covered == covered_) return;
  covered_ = covered;
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->anchoredPosition += covered ? coveredShift : -coveredShift;
}

engine::Object* TutorialPanel::ShownArrow() const {
  if (IsOver() || currentStep < 0 || shownStep_ != currentStep) return nullptr;
  const HintField field = Step(currentStep).arrow;
  if (!field) return nullptr;
  engine::Object* arrow = (this->*field).Get();
  return arrow && arrow->ActiveSelf() ? arrow : nullptr;
}

void TutorialPanel::ShowHints(const StepDef& def, bool shown) {
  for (HintField field : shown ? def.shows : def.hides)
    if (field && this->*field) (this->*field)->SetActive(shown);
}

void TutorialPanel::HideEveryHint() {
  for (int step = 0; step <= kLastStep; ++step) ShowHints(Step(step), false);
  if (waitHintObj) waitHintObj->SetActive(false);
}

void TutorialPanel::PointAt(const Hint& hint) {
  if (hint) ScreenIndicator::Position(hint->GetTransform().Position());
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::TutorialPanel);
