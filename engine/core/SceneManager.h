#pragma once
// Scenes: the build list (content/scenes/build.json), loading by name or build index, single or
// additive, at once or spread over frames with a progress value, and the persistent scene that
// holds objects marked to survive loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

// Progress of a load spread over frames; 1 and done once the scene's objects are awake.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0.0f;
  bool isDone = false;
  bool failed = false;
};

struct BuildEntry {
  std::string name;  // the scene's name, e.g. "Game"
  std::string file;  // path relative to the content folder, e.g. "scenes/Game.json"
};

// Builds a scene's root objects from its file. Implemented by the content loader; returns false
// with every error it found.
using SceneBuilder = std::function<bool(const BuildEntry& entry, std::vector<std::unique_ptr<Object>>& roots,
                                        std::vector<std::string>& errors)>;

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void SetBuildList(std::vector<BuildEntry> list) { buildList_ = std::move(list); }
  const std::vector<BuildEntry>& BuildList() const { return buildList_; }
  void SetBuilder(SceneBuilder builder) { builder_ = std::move(builder); }

  // Loads now when called outside a frame; during a frame, or from a creation step of a scene
  // being loaded, the load happens at the end of the (next) frame.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Builds the scene's objects over several frames and activates them in the last one.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(const std::string& name);
  // Every scene, the persistent one too: what the end of the world does.
  void UnloadAll();

  // An empty scene made in code (tests, tools); it becomes active if none is.
  Scene& CreateScene(const std::string& name);
  Scene* GetScene(const std::string& name) const;
  Scene* ActiveScene() const { return active_; }
  const std::string& ActiveSceneName() const;
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  Scene& PersistentScene() { return *persistent_; }
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }

  // Moves a root object (or the root of the given object) into the persistent scene.
  void DontDestroyOnLoad(Object& object);

  Event<Scene&> OnSceneLoaded;
  Event<Scene&> OnSceneUnloaded;

  // Called by the world at the end of each frame: performs deferred loads and async steps.
  void EndOfFrame();

 private:
  struct Pending;
  const BuildEntry* FindEntry(const std::string& name, int* index) const;
  bool Build(Pending& p);
  void Commit(Pending& p);
  bool Perform(Pending& p);
  bool StepAsync(Pending& p);
  void UnloadAllExceptPersistent();
  void Activate(Scene& scene, std::vector<std::unique_ptr<Object>>& roots);
  void DestroyScene(Scene& scene);

  World& world_;
  std::vector<BuildEntry> buildList_;
  SceneBuilder builder_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<std::unique_ptr<Pending>> pending_;
  int activating_ = 0;  // inside Activate: a load asked for now would unload the scene being woken
};

}  // namespace engine
