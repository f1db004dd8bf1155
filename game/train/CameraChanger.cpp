#include "game/train/CameraChanger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/mining/Miner.h"

namespace Orvane {

void CameraChanger::Awake() {
  mining_ = Miner::OnMustChangeToMiningCamera.Add(
      [this](bool must, engine::VirtualCamera* camera) { ChangeCamera(must, camera); });
}

void CameraChanger::OnDestroy() { mining_.Disconnect(); }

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
