/*
 * Keeps a store behind Store() from construction on: an in-memory one first, then the file's once
 * Open succeeds. Frame ends and pauses push changes out, then NoteSaved records how far the file
 * has caught up.
 */
#include "engine/store/StoreService.h"

#include "engine/core/World.h"

namespace engine {

StoreService::StoreService(World& world) : world_(world) {
  std::string error;
  store_ = KeyValueStore::Open(":memory:", error);
}

StoreService::~StoreService() {
  if (store_) store_->Flush();
}

bool StoreService::Open(const std::string& path, std::string& error) {
  auto opened = KeyValueStore::Open(path, error);
  if (!opened) return false;
  // Flushed only once the new store is open, so a failed Open leaves the current one in use.
  store_->Flush();
  store_ = std::move(opened);
  savedFrame_ = world_.Clock().frameCount;
  return true;
}

void StoreService::EndFrame() {
  store_->EndFrame(world_.Clock().realtimeSinceStartup);
  NoteSaved();
}

void StoreService::OnApplicationPause(bool paused) {
  if (!paused) return;
  store_->Flush();
  NoteSaved();
}

void StoreService::NoteSaved() {
  if (store_->UnsavedCount() == 0) savedFrame_ = world_.Clock().frameCount;
}

KeyValueStore& Store() { return World::Current().GetSubsystem<StoreService>().Store(); }

}  // namespace engine
