/*
 * Forwards each typed read, write, check and delete to the engine store under a key that ScopedKey
 * builds at that moment. No key is held between calls, so a value written in one scene is looked
 * up under a different key once another scene is active.
 */
#include "game/flow/SaveSystem.h"

#include "engine/core/World.h"
#include "engine/store/StoreService.h"

namespace Orvane {

std::string SaveSystem::ScopedKey(std::string_view key) {
  std::string scoped = engine::World::Current().Scenes().ActiveSceneName();
  scoped += key;
  return scoped;
}

int SaveSystem::GetInt(std::string_view key, int defaultValue) {
  return engine::Store().GetInt(ScopedKey(key), defaultValue);
}
float SaveSystem::GetFloat(std::string_view key, float defaultValue) {
  return engine::Store().GetFloat(ScopedKey(key), defaultValue);
}
std::string SaveSystem::GetString(std::string_view key, std::string_view defaultValue) {
  return engine::Store().GetString(ScopedKey(key), defaultValue);
}
void SaveSystem::SetInt(std::string_view key, int value) { engine::Store().SetInt(ScopedKey(key), value); }
void SaveSystem::SetFloat(std::string_view key, float value) { engine::Store().SetFloat(ScopedKey(key), value); }
void SaveSystem::SetString(std::string_view key, std::string_view value) {
  engine::Store().SetString(ScopedKey(key), value);
}
bool SaveSystem::HasKey(std::string_view key) { return engine::Store().HasKey(ScopedKey(key)); }
// Removes only the active scene's entry; the same key saved under other scenes stays.
void SaveSystem::DeleteKey(std::string_view key) { engine::Store().DeleteKey(ScopedKey(key)); }

}  // namespace Orvane
