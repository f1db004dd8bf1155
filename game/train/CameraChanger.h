#pragma once
// Chooses the view by switching virtual camera objects on and off in answer to the game's
// events: a special camera (mining, riding) takes over from the walking camera only while the
// walking camera holds the view, and gives it back only while it holds it itself. A station's
// camera is switched on when the train arrives there, over whatever is on, and off again when
// the passenger exchange is over.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace Orvane {

class CameraChanger final : public engine::Behaviour {
  ORVANE_COMPONENT(CameraChanger)
 public:
  engine::Ref<engine::VirtualCamera> mainCamera;  // the walking camera
  engine::Ref<engine::VirtualCamera> tempCamera;  // the station camera switched on, if any

  void Reflect(engine::Visitor& v) override { v("mainCamera", mainCamera); }

  // Acts only when the main camera is on exactly when mustChange is true and `camera` is off
  // exactly then; switches `camera` to mustChange and the main camera to the opposite.
  void ChangeCamera(bool mustChange, engine::VirtualCamera* camera);
  void ShowStationCamera(engine::VirtualCamera* camera);
  void HideStationCamera();

  void Awake() override;

 private:
};

}  // namespace Orvane
