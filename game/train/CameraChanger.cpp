/*
 * Awake ties four events to two separate switching paths. Mining and train requests go through
 * ChangeCamera, which swaps a camera with the main one under a guard. Arrivals and the end of the
 * passenger exchange go through ShowStationCamera and HideStationCamera, which track the station
 * camera in tempCamera and leave the main camera alone.
 */
#include "game/train/CameraChanger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/mining/Miner.h"
#include "game/train/Train.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_Passengers.h"

namespace Orvane {

void CameraChanger::Awake() {
  ListenForLife(Miner::OnMustChangeToMiningCamera,
                [this](bool must, engine::VirtualCamera* camera) { ChangeCamera(must, camera); });
  ListenForLife(Train::OnMustChangeToTrainCamera,
                [this](bool must, engine::VirtualCamera* camera) { ChangeCamera(must, camera); });
  ListenForLife(TrainStation::OnTrainArrivedAtStation, [this](TrainStation& station, const TrainStation::Passengers&) {
    ShowStationCamera(station.StationCamera());
  });
  ListenForLife(Wagon_Passengers::OnFinishedPassengerLoadUnload, [this] { HideStationCamera(); });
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
  // Compares both cameras with the request: true needs main on and the camera off, false the
  // reverse. A request to ride while mining holds the view finds main off and is dropped.
  if (mainOn != mustChange || cameraOff != mustChange) return;
  camera->GetObject().SetActive(mustChange);
  main->GetObject().SetActive(!mustChange);
}

ORVANE_REGISTER_COMPONENT(CameraChanger);

}  // namespace Orvane
