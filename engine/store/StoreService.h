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
  // The latest frame whose end state the file holds in full: the last frame that ended with no
  // unsaved change (0: the store as it was opened). A kill loses the frames after it, no more.
  long SavedFrame() const { return savedFrame_; }

  void EndFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  void NoteSaved();

  World& world_;
  std::unique_ptr<KeyValueStore> store_;
  long savedFrame_ = 0;
};

// The current world's store.
KeyValueStore& Store();

}  // namespace engine
