/*
 * Runs on one countdown: Update lowers it by game time and, once it is used up, starts a round of
 * two coin effects and one more stack item. The effects credit their coins through callbacks, so
 * the currency changes later than the round that started them.
 */
#include "game/demo/DemoCoinEffects.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUI2DExplosion.h"
#include "game/economy/CurrencyUIFlyingCoins.h"

namespace Orvane {

void DemoCoinEffects::Start() {
  // Half the stack is filled at once, so a stackMax of 18 starts with 9 items and reaches its
  // restart sooner.
  for (int i = 0; i < stackMax / 2; ++i) GrowStack();
  untilNext_ = 0.2f;
}

void DemoCoinEffects::Update() {
  untilNext_ -= GetObject().GetWorld()->Clock().deltaTime;
  if (untilNext_ > 0.0f) return;
  // The countdown is set afresh, not added to, so one long frame gives one round and its overshoot
  // is dropped.
  untilNext_ = interval;
  Round();
}

void DemoCoinEffects::Round() {
  // The callbacks capture these copies by value, so the amount credited is the one the effect
  // started with and needs nothing from this component.
  const int burst = burstValue, stream = streamValue;
  CoinUI::CurrencyUI2DExplosion::PlayAnimationWorld(burst, burstFrom,
                                                    [burst] { CurrencyManager::AddCurrency(burst, ""); });
  const glm::ivec2 screen = GetObject().GetWorld()->GetSubsystem<engine::RenderSystem>().ScreenSize();
  // The fraction becomes pixels here: (0.5, 0.75) of a 1920 by 1080 screen is (960, 810).
  CoinUI::CurrencyUIFlyingCoins::PlayAnimationUI(stream, streamFrom * glm::vec2(screen),
                                                 [stream] { CurrencyManager::AddCurrency(stream, ""); });
  GrowStack();
}

void DemoCoinEffects::GrowStack() {
  if (!stack || !stackItem) return;
  // Checked before adding, so the call that finds 18 items empties the stack from its last index
  // down and then adds the first item of the next filling.
  if (stack->Count() >= stackMax) {
    while (stack->Count() > 0) engine::World::Current().Destroy(stack->RemoveAt(stack->Count() - 1, false, false));
    stack->Clear();
  }
  engine::Object* item = engine::World::Current().Instantiate(*stackItem.Get());
  if (item) stack->Add(*item, true);
}

ORVANE_REGISTER_COMPONENT(DemoCoinEffects);

}  // namespace Orvane
