#include "game/flow/LevelIndicator.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "game/flow/GameManager.h"

namespace Orvane {

void LevelIndicator::Start() {
  if (textLevel) textLevel->SetText(fmt::format("Level {}", LevelManagement::GameManager::FakeLevel()));
  Show();
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::LevelIndicator);
