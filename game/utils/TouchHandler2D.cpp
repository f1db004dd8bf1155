#include "game/utils/TouchHandler2D.h"

#include <glm/glm.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/utils/TouchInput2D.h"

namespace KobResources::KobUtils {
namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
constexpr float kSameSquared = 1e-10f;  // the engine's approximate equality, squared
}  // namespace

void TouchHandler2D::Start() {
  ListenForLife(TouchInput2D::OnInputStart, [this] { InputStart(); });
  ListenForLife(TouchInput2D::OnInputMoved, [this] { InputMoved(); });
  ListenForLife(TouchInput2D::OnInputEnd, [this] { InputEnd(); });
}

void TouchHandler2D::TouchUpdate() { inputPos = TouchInput2D::runtimePositionRaw; }

void TouchHandler2D::InputStart() {
  inputStarted = true;
  inputPos = inputStartPosition = inputRuntimePosition = inputRuntimePreviousPosition =
      TouchInput2D::runtimePositionRaw;
  inputStartTime = Now();
}

void TouchHandler2D::InputMoved() {
  inputPos = TouchInput2D::runtimePositionRaw;
  inputDuration = Now() - inputStartTime;
  // Compared with the sample before the latest, so one more swipe follows the sample at which
  // the finger stops.
  const glm::vec2 fromPrevious = inputPos - inputRuntimePreviousPosition;
  // With x at 0 and then 10, 10, 10, the first two moves raise a swipe and the third does not.
  if (glm::dot(fromPrevious, fromPrevious) >= kSameSquared) OnSwipe.Raise();
  const glm::vec2 old = inputRuntimePosition;
  inputRuntimePreviousPosition = old;
  inputRuntimePosition = inputPos;
  // With a tapMaxDuration of 0.2, moves in the first 0.16 seconds are held back. The samples have
  // already advanced, so that movement is dropped, not added to a later delta.
  if (!(hasTapMaxDuration && inputDuration <= 0.8f * tapMaxDuration)) OnMove.Raise(inputPos - old);
}

void TouchHandler2D::InputEnd() {
  inputPos = TouchInput2D::runtimePositionRaw;  // the last moved position, not the end position
  inputStarted = false;
  inputEndPosition = inputPos;
  inputEndTime = Now();
  inputDuration = inputEndTime - inputStartTime;
  // Time alone decides: a quick press that travelled far still counts as a tap.
  if (inputDuration <= tapMaxDuration) OnTapped.Raise();
}

ORVANE_REGISTER_COMPONENT(TouchHandler2D);

}  // namespace KobResources::KobUtils
