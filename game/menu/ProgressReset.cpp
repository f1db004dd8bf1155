#include "game/menu/ProgressReset.h"

#include <iterator>
#include <optional>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "game/flow/SaveCleaner.h"
#include "game/menu/GameSettings.h"

namespace Orvane {

engine::Signal<ProgressReset> ProgressReset::OnProgressReset;

void ProgressReset::Request(engine::World& world) {
  engine::SceneManager& scenes = world.Scenes();
  const std::string scene = scenes.ActiveSceneName();
  // The managers kept across loads (currencies, chapters, the pool) hold the old game in memory:
  // they go too, before the scene unloads, and the scene's own copies start afresh.
  for (const auto& root : scenes.PersistentScene().Roots()) world.Destroy(root.get());
  engine::Object* holder = world.CreateObject("ProgressReset");
  scenes.DontDestroyOnLoad(*holder);
  holder->AddComponent<ProgressReset>()->Watch(world, scene);
  engine::Log::Info("[ProgressReset] Progress reset asked; scene '{}' starts again", scene);
  if (!scenes.LoadScene(scene)) {
    // Nothing unloads, so nothing is left to save over the wipe: do it now.
    WipeStore(engine::Store());
    world.Destroy(holder);
  }
}

void ProgressReset::Watch(engine::World& world, std::string scene) {
  scene_ = std::move(scene);
  ListenForLife(world.Scenes().OnSceneUnloaded, [this](engine::Scene& s) { SceneUnloaded(s); });
}

void ProgressReset::SceneUnloaded(const engine::Scene& scene) {
  if (done_ || scene.Name() != scene_) return;
  done_ = true;
  WipeStore(engine::Store());
  OnProgressReset.Raise();
  engine::Log::Info("[ProgressReset] Progress cleared");
  engine::Destroy(&GetObject());
}

void ProgressReset::WipeStore(engine::KeyValueStore& store) {
  const char* kept[] = {GameSettings::kSoundOnKey, GameSettings::kMusicOnKey, Kobblet::SaveCleaner::kSaveVersionKey};
  std::pair<const char*, std::optional<int>> values[std::size(kept)];
  for (std::size_t i = 0; i < std::size(kept); ++i)
    values[i] = {kept[i], store.HasKey(kept[i]) ? std::optional<int>(store.GetInt(kept[i])) : std::nullopt};
  store.DeleteAll();
  for (const auto& [key, value] : values)
    if (value) store.SetInt(key, *value);
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::ProgressReset);
