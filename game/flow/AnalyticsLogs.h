#pragma once
// Turns game events into the publisher's analytics events: the start-up milestones, the first
// input, each newly reached zone, each station arrival, each upgrade, the end of the content and
// the accumulated play time. A scene singleton that survives scene loads; it only listens and
// reports. With logKpis each event is also written to the log, "KPIs: " first, before it is sent.
//
// Once-only events are remembered by store markers (uniqueLogPrefix + the event's key) and go to
// the analytics queue together with their marker, so a kill neither loses nor repeats one.
//
// It keeps the installation's play clock: game seconds played over every run, splash included
// (kPlayKey, written every frame, on pause and when it goes), and every analytics event
// carries its reading as "play", so a funnel shows when in play each milestone came. The play-time
// reports ("CurrentPlaytime", every playtimeInterval) go on as before beside it.
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/core/Event.h"
#include "game/flow/PersistentFloat.h"
#include "game/spine/SingletonBase.h"

namespace Orvane {

class Zone;

class AnalyticsLogs : public SingletonBase<AnalyticsLogs> {
  ORVANE_COMPONENT(AnalyticsLogs)
 public:
  static constexpr const char* kPlayKey = "InstallPlaytime";  // float, unscoped: seconds of play

  float playtimeInterval = 60.0f;  // seconds of play between two play-time reports
  bool logKpis = false;
  std::string uniqueLogPrefix = "UniqueKey-";
  float playtimeTimer = 0.0f;  // seconds of play since the last report; not persisted
  PersistentFloat currentPlaytime{"CurrentPlaytime"};

  void Reflect(engine::Visitor& v) override;

  bool HasUniqueKey(std::string_view logKey) const;
  void SetUniqueKey(std::string_view logKey) const;

  // Handlers, public so tests and tools can call them as their sources would.
  void CorvathInitialized();
  void SplashScreenInitialization();  // SplashScreenController.OnSplashScreenStarted
  void LoadingFirstGameScene();       // SplashScreenController.OnAllLogosShowed
  void GameSceneInitialized();
  void FirstTimeInput();
  void ReachedNewZone(std::string_view zoneId);
  void ArrivedAtStation(int stationNumber);  // TrainStation.OnTrainArrivedAtStation: its stationNumber
  // tableType is the table's asset type name ("PowerUpgradeTable", ...), empty for no table.
  void UpgradeBought(std::string_view tableType, int level);
  void ComingSoonSignReached();
  void IronCollected();                      // CollectableOre.OnBlockCollected with an iron piece
  void RailSegmentBuilt();                   // RailSegment.OnAnySegmentBuilt
  double Played() const { return played_; }  // seconds of play of the installation

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 protected:
  bool OnAwake() override;

 private:
  void LaunchCheck();
  void Subscribe();
  void Kpi(std::string_view text) const;
  void Send(std::string_view kpi, engine::AnalyticsEvent event) const;
  // The marker first, then the log line, then the event, queued with its marker.
  void SendOnce(std::string_view logKey, std::string_view kpi, engine::AnalyticsEvent event) const;
  void ReportPlaytime();
  void StartPlayClock();
  void SavePlayClock();

  bool inputReported_ = false;  // the first input is in the store: later presses are not looked at
  double played_ = 0.0;         // the play clock
  bool clockSet_ = false;       // this instance is the service's play clock
};

}  // namespace Orvane
