/*
 * Turns what the novice decides into touch events, one step per frame. Update first ends a tap
 * begun the frame before; otherwise it takes a new look if one is due, then carries out the
 * standing choice as a tap or a push on the joystick. That choice outlives the look, so the stick
 * is pushed again on frames between looks.
 */
#include "game/autoplay/NoviceBot.h"

#include <fmt/format.h>
#include <cstdlib>
#include <glm/geometric.hpp>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Joystick.h"
#include "game/mining/JoystickInputManager.h"

namespace Orvane {
namespace {

engine::InputSystem* Input() {
  return engine::World::HasCurrent() ? engine::World::Current().FindSubsystem<engine::InputSystem>() : nullptr;
}

}  // namespace

// Its own habits, drawn from the run's seed once: the game's generator goes on as it would.
void NoviceBot::OnEnable() {
  mind_ = NoviceMind(engine::World::Current().Rng().NextU32());
  // Already due, so the first Update with input looks before it acts.
  nextLook_ = 0.0;
}

void NoviceBot::OnDisable() {
  thumb_.Lift();
  // No later Update would release a finger still down.
  if (tapping_ && Input())
    Input()->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchEnded, kTapFinger, tapAt_));
  tapping_ = false;
}

void NoviceBot::Update() {
  engine::InputSystem* input = Input();
  if (!input) return;
  if (tapping_) {  // a tap is a press and a release a frame later
    input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchEnded, kTapFinger, tapAt_));
    tapping_ = false;
    return;
  }
  if (engine::Time::time() >= nextLook_) Look();
  if (choice_.tap) {
    thumb_.Lift();
    Tap(*choice_.tap);
    // Cleared so one decision taps once, not again on each frame until the next look.
    choice_.tap.reset();
    return;
  }
  JoystickInputManager* manager = JoystickInputManager::instance.Get();
  const engine::Joystick* stick = manager ? manager->joystick.Get() : nullptr;
  if (!stick || !stick->IsActiveAndEnabled() || !stick->IsEnabled()) {
    thumb_.Lift();
    return;
  }
  thumb_.Push(*stick, choice_.stick);
}

void NoviceBot::Look() {
  eyes_.Look(engine::World::Current(), view_);
  choice_ = mind_.Decide(view_);
  // Looking at 12.40 s with a gap of 0.30 makes the next look due at 12.70.
  nextLook_ = engine::Time::time() + mind_.NextLookIn();
  if (choice_.doing != logged_) {
    logged_ = choice_.doing;
    engine::Log::Info("[NoviceBot] {:.2f} s: {}", view_.time, choice_.doing);
  }
}

void NoviceBot::Tap(glm::vec2 at) {
  tapAt_ = at;
  tapping_ = true;
  // Needs no null check: Update returns early without input.
  Input()->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchBegan, kTapFinger, at));
}

ORVANE_REGISTER_COMPONENT(NoviceBot);

}  // namespace Orvane
