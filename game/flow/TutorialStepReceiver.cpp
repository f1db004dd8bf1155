/*
 * Turns the tutorial panel's step numbers into action lists by comparing each one with this
 * receiver's own step.
 */
#include "game/flow/TutorialStepReceiver.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Operations.h"
#include "game/flow/ScreenIndicator.h"
#include "game/flow/TutorialPanel.h"

namespace Orvane {

void TutorialStepReceiver::Awake() {
  ListenForLife(TutorialPanel::OnStartTutorialStep, [this](int s) { StartTutorialStep(s); });
  ListenForLife(TutorialPanel::OnEndTutorialStep, [this](int s) { EndTutorialStep(s); });
}

void TutorialStepReceiver::StartTutorialStep(int started) {
  // With step 5, a start of 2 runs the lower list, 5 its own and 6 the higher one. Skipping at
  // step 2 starts 8 next, so only the higher list runs.
  if (started == step)
    startStepEvent.Invoke();
  else if (started < step)
    startLowerStepEvent.Invoke();
  else
    startHigherStepEvent.Invoke();
}

void TutorialStepReceiver::EndTutorialStep(int ended) {
  // A step jumped over by a skip raises no end.
  if (ended == step) endStepEvent.Invoke();
}

void TutorialStepReceiver::PositionScreenIndicator() { ScreenIndicator::Position(GetTransform().Position()); }

namespace {
const bool kRegistered = (engine::Operations::Register<TutorialStepReceiver>(
                              "PositionScreenIndicator", &TutorialStepReceiver::PositionScreenIndicator),
                          true);
}  // namespace

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::TutorialStepReceiver);
