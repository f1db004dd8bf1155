/*
 * Counts one more run in Awake, then adds one to the total under `key` at each spawn signal. The
 * component keeps no count of its own.
 */
#include "game/demo/DemoCounter.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/StoreService.h"
#include "game/demo/DemoSpawner.h"

namespace Orvane {

void DemoCounter::Awake() {
  auto& store = engine::Store();
  const int runs = store.GetInt("DemoRuns") + 1;
  store.SetInt("DemoRuns", runs);
  engine::Log::Info("[DemoCounter] Run {}, {} copies seen before", runs, store.GetInt(key));
  ListenForLife(DemoSpawner::OnSpawned, [this](engine::Object&) {
    // The total is read back on each signal, so counters sharing a key add to the same number.
    auto& s = engine::Store();
    s.SetInt(key, s.GetInt(key) + 1);
  });
}

void DemoCounter::OnDestroy() { engine::Log::Info("[DemoCounter] {} copies seen in all", engine::Store().GetInt(key)); }

ORVANE_REGISTER_COMPONENT(DemoCounter);

}  // namespace Orvane
