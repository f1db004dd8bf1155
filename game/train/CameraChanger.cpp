#include "game/train/CameraChanger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/mining/Miner.h"
#include "game/train/Train.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_Passengers.h"

namespace Orvane {

void CameraChanger::Awake() {
  mining_ = Miner::OnMustChangeToMiningCamera.Add(
      [this](bool must, engine::VirtualCamera* camera) { ChangeCamera(must, camera); });
  train_ = Train::OnMustChangeToTrainCamera.Add(
      [this](bool must, engine::VirtualCamera* camera) { ChangeCamera(must, camera); });
  arrived_ = TrainStation::OnTrainArrivedAtStation.Add(
      [this](TrainStation& station, const TrainStation::Passengers&) { ShowStationCamera(station.StationCamera()); });
  finished_ = Wagon_Passengers::OnFinishedPassengerLoadUnload.Add([this] { HideStationCamera(); });
}

void CameraChanger::OnDestroy() {
  mining_.Disconnect();
  train_.Disconnect();
  arrived_.Disconnect();
  finished_.Disconnect();
}

void CameraChanger::ShowStationCamera(engine::VirtualCamera* camera) {
  tempCamera = camera;
  if (camera) camera->GetObject().SetActive(true);
}

void CameraChanger::HideStationCamera() {
  if (engine::VirtualCamera* camera = tempCamera.Get()) camera->GetObject().SetActive(false);
  tempCamera = {};
}

void CameraChanger::ChangeCamera(bool mustChange, engine::VirtualCamera* camera) {
  engine::VirtualCamera* main = mainCamera.Get();
  if (!main || !camera) return;
  const bool mainOn = main->GetObject().ActiveSelf();
  const bool cameraOff = !camera->GetObject().ActiveSelf();
  if (mainOn != mustChange || cameraOff != mustChange) return;
  camera->GetObject().SetActive(mustChange);
  main->GetObject().SetActive(!mustChange);
}

ORVANE_REGISTER_COMPONENT(CameraChanger);

}  // namespace Orvane
