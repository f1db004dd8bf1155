/*
 * Fills the level label and shows the screen at start.
 */
#include "game/flow/LevelIndicator.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "game/flow/GameManager.h"

namespace Orvane {

void LevelIndicator::Start() {
  if (!levelGiven_ && textLevel) textLevel->SetText(fmt::format("Level {}", LevelManagement::GameManager::FakeLevel()));
  // Only the text is conditional: the screen shows even when a level was given earlier.
  Show();
}

void LevelIndicator::SetLevel(int level) {
  levelGiven_ = true;
  if (textLevel) textLevel->SetText(fmt::format("Level {}", level));
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::LevelIndicator);
