#pragma once
// Turns game events into the publisher's analytics events: the start-up milestones, the first
// input, each newly reached zone, each station arrival, each upgrade, the end of the content and
// the accumulated play time. A scene singleton that survives scene loads; it only listens and
// reports. With logKpis each event is also written to the log, "KPIs: " first, before it is sent.
//
// Once-only events are remembered by store markers (uniqueLogPrefix + the event's key) and go to
// the analytics queue together with their marker, so a kill neither loses nor repeats one.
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

  void Update() override;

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

  bool inputReported_ = false;  // the first input is in the store: later presses are not looked at
};

}  // namespace Orvane
