#pragma once
// The first scene's director: shows the studio logos one after the other, then loads the game
// scene in the background while a bar follows the load's progress; the loaded scene replaces the
// splash. A tap once the first logo has played skips the remaining logos.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Slider.h"
#include "game/flow/SplashLogo.h"

namespace Kobblet {

class SplashScreenController : public engine::Behaviour {
  ORVANE_COMPONENT(SplashScreenController)
 public:
  // Listeners subscribe in their own creation step in the splash scene: the start step raises it.
  static engine::Signal<SplashScreenController> OnSplashScreenStarted;
  static engine::Signal<SplashScreenController> OnAllLogosShowed;

  std::vector<engine::Ref<SplashLogo>> splashLogos;  // in showing order
  int startingSceneIndex = 1;                        // build index of the scene loaded after the logos
  engine::Ref<engine::Slider> slider;                // follows the load's progress
  float loadingBarSpeed = 0.05f;                     // the bar's largest change per second (0 to 1)
  bool skippable = true;                             // a tap after the first logo skips the rest
  bool showBarWhileLoading = true;

  void Reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

  engine::Routine ShowLogos();
  engine::Routine LoadFirstScene();
  // Ends the logos now (as a tap does once the first logo has played) and starts the load.
  void Skip();
  bool Loading() const { return load_ != nullptr; }

 private:
  void FinishLogos();
  void SetBarActive(bool active);
  void MoveBar(float progress);

  engine::RoutineId showing_{};
  bool firstLogoPlayed_ = false;
  bool logosDone_ = false;
  std::shared_ptr<engine::SceneLoadOperation> load_;
};

}  // namespace Kobblet
