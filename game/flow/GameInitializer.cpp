/*
 * Raises the static signal from Start, so a listener has to subscribe before then to hear it.
 */
#include "game/flow/GameInitializer.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane {

engine::Signal<GameInitializer> GameInitializer::OnGameSceneInitialized;

void GameInitializer::Start() { OnGameSceneInitialized.Raise(); }

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::GameInitializer);
