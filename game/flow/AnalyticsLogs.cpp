/*
 * Subscribes to static game events on awake and turns each one into an analytics event, optionally
 * echoed to the log. Handlers build a name and pass it either to the path that sends on every call
 * or to the one that first looks for a marker in the store. Beside that, a play clock is loaded
 * from the store before anything is sent, advanced and written back each frame, and lent to the
 * analytics service until the component is destroyed. The event names double as the keys of the
 * funnel report declared at the top, so the two must change together.
 */
#include "game/flow/AnalyticsLogs.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/analytics/AnalyticsReport.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/StoreService.h"
#include "game/economy/UpgradeScreen.h"
#include "game/economy/UpgradeTable.h"
#include "game/flow/ComingSoonSign.h"
#include "game/flow/GameInitializer.h"
#include "game/flow/SplashScreenController.h"
#include "game/flow/Zone.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/JoystickInputManager.h"
#include "game/train/RailSegment.h"
#include "game/train/TrainStation.h"

namespace Orvane {
namespace {

using engine::AnalyticsEvent;
using engine::ProgressionStatus;

// The design event's name for each kind of upgrade table, before the level.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kUpgradePrefixes{{
    {"PowerUpgradeTable", "UpgradedHammerPower : "},
    {"MoveSpeedUpgradeTable", "UpgradedSpeed : "},
    {"CapacityUpgradeTable", "UpgradedWagonCapacity : "},
}};

// Linear search over the three entries. The views point at string literals, so the result stays
// valid after the call, and an empty one tells UpgradeBought that the type is unknown.
std::string_view UpgradePrefix(std::string_view tableType) {
  for (const auto& [type, prefix] : kUpgradePrefixes)
    if (type == tableType) return prefix;
  return {};
}

// The funnel `orvane --analytics-report` prints, in the order a player meets it.
const bool kFunnelSet = [] {
  using Match = engine::FunnelStep::Match;
  // Runs during static initialisation, with no component needed; the bool exists only to give the
  // call a place to run. "Upgraded" is the common start of all three names in kUpgradePrefixes, so
  // a renamed prefix has to keep it.
  engine::AnalyticsReport::SetFunnel({
      {"first launch", "FirstTimeGameLaunched", Match::Exact},
      {"game started", "Initializing GameManager", Match::Exact},
      {"first input", "FirstTimeInput", Match::Exact},
      {"first iron", "FirstIronCollected", Match::Exact},
      {"first rail segment", "FirstRailSegmentBuilt", Match::Exact},
      {"zone reached", "ReachedNewZone : ", Match::EachSuffix},
      {"station", "ReachedStation : ", Match::EachSuffix},
      {"upgrade", "Upgraded", Match::EachSuffix},
      {"play time reports (s)", "Playtime Reached : ", Match::LargestNumber},
      {"end of content", "ReachedComingSoonSign", Match::Exact},
  });
  return true;
}();

}  // namespace

// The running timer and the accumulated total are left out: only the settings are exposed here.
void AnalyticsLogs::Reflect(engine::Visitor& v) {
  SingletonBase::Reflect(v);
  v("playtimeInterval", playtimeInterval);
  v("logKpis", logKpis);
  v("uniqueLogPrefix", uniqueLogPrefix);
}

// When the base refuses this instance nothing below runs, so it neither subscribes nor touches the
// play clock. The clock starts before LaunchCheck because that may already record an event, which
// should carry a reading.
bool AnalyticsLogs::OnAwake() {
  if (!SingletonBase::OnAwake()) return false;
  engine::Analytics().Secondary().Initialize();
  StartPlayClock();
  LaunchCheck();
  Subscribe();
  return true;
}

void AnalyticsLogs::LaunchCheck() {
  SendOnce("FirstTimeGameLaunched", "First Time Game Launched", AnalyticsEvent::Design("FirstTimeGameLaunched"));
}

void AnalyticsLogs::Subscribe() {
  ListenForLife(engine::Analytics().OnInitialized, [this] { CorvathInitialized(); });
  ListenForLife(Kobblet::SplashScreenController::OnSplashScreenStarted, [this] { SplashScreenInitialization(); });
  ListenForLife(Kobblet::SplashScreenController::OnAllLogosShowed, [this] { LoadingFirstGameScene(); });
  ListenForLife(GameInitializer::OnGameSceneInitialized, [this] { GameSceneInitialized(); });
  ListenForLife(JoystickInputManager::onPointerDown, [this] { FirstTimeInput(); });
  ListenForLife(Zone::OnZoneEnter, [this](ZoneView& zone) { ReachedNewZone(zone.ID); });
  ListenForLife(TrainStation::OnTrainArrivedAtStation, [this](TrainStation& station, const TrainStation::Passengers&) {
    ArrivedAtStation(station.StationNumber());
  });
  ListenForLife(UpgradeScreen::OnUpgradeBought,
                [this](const UpgradeTable& table, int level) { UpgradeBought(table.TypeName(), level); });
  ListenForLife(ComingSoonSign::OnReached, [this] { ComingSoonSignReached(); });
  ListenForLife(CollectableOre::OnBlockCollected, [this](CollectableOre& ore) {
    if (ore.OreName() == "Iron") IronCollected();
  });
  ListenForLife(RailSegment::OnAnySegmentBuilt, [this] { RailSegmentBuilt(); });
}

// The clock goes on from what the save holds; a value no clock could have written starts it at 0.
void AnalyticsLogs::StartPlayClock() {
  const float stored = engine::Store().GetFloat(kPlayKey, 0.0f);
  // Infinity, NaN and negatives such as -5 are reported here and become 0 below; a missing key
  // reads as 0 and passes silently.
  if (!std::isfinite(stored) || stored < 0.0f)
    engine::Log::Warning("[AnalyticsLogs] {} holds {}, not a play time: the play clock starts at 0", kPlayKey, stored);
  played_ = std::isfinite(stored) && stored > 0.0f ? stored : 0.0;
  // The callback captures this, so OnDestroy has to take it back before the object goes.
  engine::Analytics().SetPlayClock([this] { return played_; });
  clockSet_ = true;
}

void AnalyticsLogs::SavePlayClock() {
  // Without this check an instance that never loaded the clock would overwrite the stored time
  // with its own count from 0.
  if (!clockSet_) return;
  // The sum is kept as a double and narrowed only here. From 524288 s, about six days,
  // neighbouring floats are 0.0625 apart, so a float sum would drop a 0.016 s frame entirely.
  engine::Store().SetFloat(kPlayKey, static_cast<float>(played_));
}

bool AnalyticsLogs::HasUniqueKey(std::string_view logKey) const {
  // Only the key's presence counts, not its value. Changing uniqueLogPrefix hides the earlier
  // markers, and the once-only events are sent again.
  return engine::Store().HasKey(uniqueLogPrefix + std::string(logKey));
}

void AnalyticsLogs::SetUniqueKey(std::string_view logKey) const {
  engine::Store().SetInt(uniqueLogPrefix + std::string(logKey), 1);
}

void AnalyticsLogs::Kpi(std::string_view text) const {
  if (logKpis) engine::Log::Info("KPIs: {}", text);
}

void AnalyticsLogs::Send(std::string_view kpi, AnalyticsEvent event) const {
  Kpi(kpi);
  engine::Analytics().Record(std::move(event));
}

void AnalyticsLogs::SendOnce(std::string_view logKey, std::string_view kpi, AnalyticsEvent event) const {
  if (HasUniqueKey(logKey)) return;
  SetUniqueKey(logKey);
  Kpi(kpi);
  // Must be the same full key that SetUniqueKey wrote, so that the queued event and its marker
  // refer to one entry.
  engine::Analytics().RecordMarked(uniqueLogPrefix + std::string(logKey), std::move(event));
}

void AnalyticsLogs::CorvathInitialized() { Send("Corvath Initialized", AnalyticsEvent::Design("Corvath_Initialized")); }

void AnalyticsLogs::SplashScreenInitialization() {
  Send("Initializing SplashScreen", AnalyticsEvent::Design("Initializing SplashScreen"));
}

void AnalyticsLogs::LoadingFirstGameScene() {
  Send("Loading First Game Scene", AnalyticsEvent::Design("LoadingFirstGameScene"));
}

// Also where a "Reset progress" lands (it wipes the save and loads the game scene again): the clock
// is the installation's, so it is written back at once.
void AnalyticsLogs::GameSceneInitialized() {
  SavePlayClock();
  Send("Initializing GameManager", AnalyticsEvent::Design("Initializing GameManager"));
}

// Reports the press that sent the event; goes quiet at the first press that finds the marker
// (the second press of the first run, the first of every later run), without asking the store again.
void AnalyticsLogs::FirstTimeInput() {
  if (inputReported_) return;
  if (HasUniqueKey("FirstTimeInput")) {
    inputReported_ = true;
    return;
  }
  SendOnce("FirstTimeInput", "First time input", AnalyticsEvent::Design("FirstTimeInput"));
}

void AnalyticsLogs::ReachedNewZone(std::string_view zoneId) {
  const std::string id(zoneId);
  // One marker per zone: with the default prefix, zone "B2" is stored as
  // "UniqueKey-ZoneReached-B2" and sent as "ReachedNewZone : B2".
  SendOnce("ZoneReached-" + id, "Reached new zone : " + id,
           AnalyticsEvent::Progression(ProgressionStatus::Start, "ReachedNewZone : " + id));
}

// No marker here, so repeated arrivals at the same station are each sent.
void AnalyticsLogs::ArrivedAtStation(int stationNumber) {
  const std::string number = std::to_string(stationNumber);
  Send("Reached Station : " + number,
       AnalyticsEvent::Progression(ProgressionStatus::Start, "ReachedStation : " + number));
}

void AnalyticsLogs::UpgradeBought(std::string_view tableType, int level) {
  // Level 0 is dropped before the type is looked at, so it gives no warning even for an unknown
  // table.
  if (level == 0) return;
  const std::string_view prefix = UpgradePrefix(tableType);
  if (prefix.empty()) {
    engine::Log::Warning("KPIs: Unknown upgrade!");
    return;
  }
  // For example, "MoveSpeedUpgradeTable" at level 3 gives "UpgradedSpeed : 3", used for both the
  // log line and the event.
  const std::string name = std::string(prefix) + std::to_string(level);
  Send(name, AnalyticsEvent::Design(name));
}

void AnalyticsLogs::ComingSoonSignReached() {
  Send("Reached Coming Soon Sign", AnalyticsEvent::Progression(ProgressionStatus::Complete, "ReachedComingSoonSign"));
}

// Called for each iron piece collected; the marker lets only the first one through, in this run or
// a later one.
void AnalyticsLogs::IronCollected() {
  SendOnce("FirstIronCollected", "First iron collected", AnalyticsEvent::Design("FirstIronCollected"));
}

void AnalyticsLogs::RailSegmentBuilt() {
  SendOnce("FirstRailSegmentBuilt", "First rail segment built", AnalyticsEvent::Design("FirstRailSegmentBuilt"));
}

void AnalyticsLogs::Update() {
  // Both counters take the same delta, but this one returns to 0 at each report while played_
  // keeps growing.
  playtimeTimer += engine::Time::deltaTime();
  played_ += engine::Time::deltaTime();
  // Every frame, so the store's next commit holds this frame's reading, as it holds the frame's
  // other changes: a kill leaves the play time a clean end at that frame would.
  SavePlayClock();
  // At most one report a frame, however long the frame was. An interval of 0 would report every
  // frame.
  if (playtimeTimer >= playtimeInterval) ReportPlaytime();
}

void AnalyticsLogs::OnApplicationPause(bool paused) {
  if (paused) SavePlayClock();
}

void AnalyticsLogs::OnDestroy() {
  // Has to come before clockSet_ is cleared, since the save does nothing after that.
  SavePlayClock();
  // Only the instance that installed the clock removes it, so destroying a refused duplicate
  // leaves the live one's clock in place.
  if (clockSet_) engine::Analytics().SetPlayClock({});
  clockSet_ = false;
}

void AnalyticsLogs::ReportPlaytime() {
  // Adds the time actually elapsed, not the interval, so overshoot is kept: 120 stored plus a
  // timer of 60.25 reports "Playtime Reached : 180.25". Seconds since the last report are not in
  // this total when a run ends, though the play clock has them.
  const float total = currentPlaytime.Value() + playtimeTimer;
  currentPlaytime.SetValue(total);
  playtimeTimer = 0.0f;
  const std::string text = fmt::format("{:.7g}", total);
  Send("Playtime Reached : " + text,
       AnalyticsEvent::Progression(ProgressionStatus::Start, "Playtime Reached : " + text));
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::AnalyticsLogs);
