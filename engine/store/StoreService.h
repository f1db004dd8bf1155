#pragma once
// Owns the world's key-value store and drives its write-behind: a commit check at the end of
// every frame and a flush when the application pauses or the world ends. Until a file is opened
// the store lives in memory, so tests and tools need no setup.
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class World;

class StoreService final : public Subsystem {
 public:
  explicit StoreService(World& world);
  ~StoreService() override;

  // Replaces the store with the one at path; false (store unchanged) with error filled if none can be made.
  bool Open(const std::string& path, std::string& error);
  KeyValueStore& Store() { return *store_; }

  void EndFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  World& world_;
  std::unique_ptr<KeyValueStore> store_;
};

// The current world's store.
KeyValueStore& Store();

}  // namespace engine
