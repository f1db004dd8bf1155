/*
 * Logs one line on the first Initialize call and nothing on later ones.
 */
#include "engine/analytics/SecondaryAnalytics.h"

#include "engine/core/Log.h"

namespace engine {

void SecondaryAnalytics::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  Log::Info("[SecondaryAnalytics] Initialized");
}

}  // namespace engine
