/*
 * Runs the splash as a chain of routines: Start begins ShowLogos, and either its end or a Skip
 * leads to FinishLogos, which starts LoadFirstScene. logosDone_ marks that hand-over, after which
 * taps and further Skip calls do nothing. The slider stays hidden until the load begins.
 */
#include "game/flow/SplashScreenController.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace Kobblet {

engine::Signal<SplashScreenController> SplashScreenController::OnSplashScreenStarted;
engine::Signal<SplashScreenController> SplashScreenController::OnAllLogosShowed;

void SplashScreenController::Reflect(engine::Visitor& v) {
  v("splashLogos", splashLogos);
  v("startingSceneIndex", startingSceneIndex);
  v("slider", slider);
  v("loadingBarSpeed", loadingBarSpeed);
  v("skippable", skippable);
  v("showBarWhileLoading", showBarWhileLoading);
}

void SplashScreenController::Start() {
  SetBarActive(false);
  OnSplashScreenStarted.Raise();
  showing_ = engine::StartRoutine(*this, ShowLogos());
}

void SplashScreenController::Update() {
  if (skippable && firstLogoPlayed_ && !logosDone_ && engine::Input().PointerDown()) Skip();
}

engine::Routine SplashScreenController::ShowLogos() {
  for (const engine::Ref<SplashLogo>& logo : splashLogos) {
    if (logo) co_await logo->Run();
    // Set after each entry, an unset one included; until then Update ignores taps.
    firstLogoPlayed_ = true;
  }
  FinishLogos();
}

void SplashScreenController::Skip() {
  if (logosDone_) return;
  engine::StopRoutine(showing_);  // and the logo it is playing
  // The stopped routine leaves its logo at whatever opacity it had reached, so the logos are
  // cleared by hand.
  for (const engine::Ref<SplashLogo>& logo : splashLogos)
    if (logo) logo->SetOpacity(0.0f);
  FinishLogos();
}

void SplashScreenController::FinishLogos() {
  // Set before the signal, so a listener that calls Skip returns at once instead of starting a
  // second load.
  logosDone_ = true;
  OnAllLogosShowed.Raise();
  engine::StartRoutine(*this, LoadFirstScene());
}

// The load builds the scene at the end of one frame and wakes it at the end of the next; the
// splash keeps drawing in between, and is unloaded when the new scene is in.
engine::Routine SplashScreenController::LoadFirstScene() {
  load_ = GetObject().GetWorld()->Scenes().LoadSceneAsync(startingSceneIndex);
  if (slider) slider->SetValueWithoutNotify(0.0f);
  SetBarActive(showBarWhileLoading);
  while (!load_->isDone) {
    MoveBar(load_->progress);
    co_await engine::NextFrame();
  }
  if (load_->failed)
    engine::Log::Error("[SplashScreenController] The scene at build index {} could not be loaded", startingSceneIndex);
}

void SplashScreenController::MoveBar(float progress) {
  if (!slider) return;
  const float value = slider->value;
  const float step = engine::Time::deltaTime() * loadingBarSpeed;
  // Snapping within one step keeps the bar from overshooting. At speed 0.05 and a frame of 0.02 s
  // the step is 0.001, so a bar at 0.5 heading for 0.9 moves to 0.501.
  if (std::abs(progress - value) < step)
    slider->SetValueWithoutNotify(progress);
  else
    slider->SetValueWithoutNotify(value + (progress > value ? step : -step));
}

void SplashScreenController::SetBarActive(bool active) {
  if (slider) slider->GetObject().SetActive(active);
}

}  // namespace Kobblet

ORVANE_REGISTER_COMPONENT(Kobblet::SplashScreenController);
