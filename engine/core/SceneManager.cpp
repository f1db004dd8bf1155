/*
 * Loads, unloads and tracks scenes. A load request becomes a Pending record that runs at once or
 * waits in pending_ for EndOfFrame. Either way Build makes the root objects first and Commit then
 * unloads (for Single), registers the scene and wakes it, so a failed build leaves the loaded
 * scenes untouched. scenes_ owns the ordinary scenes and active_ points at one without owning it,
 * so whatever removes a scene must also mend active_.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The entry is a copy, so a build list replaced while the load waits does not change it.
struct SceneManager::Pending {
  BuildEntry entry;
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<SceneLoadOperation> operation;  // null for a plain load
  bool built = false;
  std::vector<std::unique_ptr<Object>> roots;
};

// The persistent scene is kept out of scenes_, which is why Single loads, UnloadScene and
// SceneCount pass it by.
SceneManager::SceneManager(World& world) : world_(world), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  persistent_->SetLoaded(true);
}

// Defined here because destroying pending_ needs the complete Pending type.
SceneManager::~SceneManager() = default;

const std::string& SceneManager::ActiveSceneName() const {
  static const std::string none;
  return active_ ? active_->Name() : none;
}

// With duplicate names the first entry wins. When nothing matches, index is left as it was.
const BuildEntry* SceneManager::FindEntry(const std::string& name, int* index) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) {
      if (index) *index = static_cast<int>(i);
      return &buildList_[i];
    }
  return nullptr;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  int index = -1;
  const BuildEntry* entry = FindEntry(name, &index);
  if (!entry) {
    Log::Error("[SceneManager] Scene '{}' is not in the build list", name);
    return false;
  }
  auto p = std::make_unique<Pending>();
  p->entry = *entry;
  p->buildIndex = index;
  p->mode = mode;
  // True here means only that the load was queued; if its build fails later, that shows in the log
  // alone.
  if (world_.InFrame() || activating_ > 0) {
    pending_.push_back(std::move(p));
    return true;
  }
  return Perform(*p);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("[SceneManager] No scene at build index {}", buildIndex);
    return false;
  }
  return LoadScene(buildList_[buildIndex].name, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  int index = -1;
  const BuildEntry* entry = FindEntry(name, &index);
  if (!entry) {
    Log::Error("[SceneManager] Scene '{}' is not in the build list", name);
    op->failed = op->isDone = true;
    return op;
  }
  auto p = std::make_unique<Pending>();
  p->entry = *entry;
  p->buildIndex = index;
  p->mode = mode;
  p->operation = op;
  // Queued even outside a frame, so the caller holds the operation before any step runs.
  pending_.push_back(std::move(p));
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("[SceneManager] No scene at build index {}", buildIndex);
    auto op = std::make_shared<SceneLoadOperation>();
    op->failed = op->isDone = true;
    return op;
  }
  return LoadSceneAsync(buildList_[buildIndex].name, mode);
}

bool SceneManager::Build(Pending& p) {
  std::vector<std::string> errors;
  if (builder_ && builder_(p.entry, p.roots, errors)) return true;
  for (auto& e : errors) Log::Error(e);
  Log::Error("[SceneManager] Could not load scene '{}'", p.entry.name);
  return false;
}

bool SceneManager::Perform(Pending& p) {
  if (!Build(p)) return false;
  Commit(p);
  return true;
}

// Replaces or joins the loaded scenes with the built one and wakes its objects.
void SceneManager::Commit(Pending& p) {
  if (p.mode == LoadSceneMode::Single) UnloadAllExceptPersistent();
  auto scene = std::make_unique<Scene>(p.entry.name, p.buildIndex);
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  // Set before Activate, so code run by waking objects already sees the new active scene.
  if (p.mode == LoadSceneMode::Single || !active_) active_ = &ref;
  Activate(ref, p.roots);
}

// An asynchronous load builds its objects at the end of one frame and wakes them at the end of
// the next, so the frame that asked for it is not stalled by both.
bool SceneManager::StepAsync(Pending& p) {
  // A load queued during frame 10 builds at its end and stays queued at 0.9, then commits at the
  // end of frame 11. Returning true takes it off the queue, after failure too.
  if (!p.built) {
    if (!Build(p)) {
      p.operation->failed = p.operation->isDone = true;
      return true;
    }
    p.built = true;
    p.operation->progress = 0.9f;
    return false;
  }
  Commit(p);
  p.operation->progress = 1.0f;
  p.operation->isDone = true;
  return true;
}

void SceneManager::Activate(Scene& scene, std::vector<std::unique_ptr<Object>>& roots) {
  World::DispatchGuard guard(&world_);
  ++activating_;
  // All roots join the scene before the first one wakes, so early wakers can find later ones. The
  // separate list keeps the loop steady if waking changes the scene's roots.
  std::vector<Object*> added;
  for (auto& r : roots) added.push_back(scene.AddRoot(std::move(r)));
  roots.clear();
  scene.SetLoaded(true);
  for (Object* r : added)
    if (!r->IsDestroyed()) r->RefreshActiveInHierarchy();  // a root destroyed by an earlier Awake waits in the queue
  --activating_;
  OnSceneLoaded.Raise(scene);
}

Scene& SceneManager::CreateScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(name);
  scene->SetLoaded(true);
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  if (!active_) active_ = &ref;
  return ref;
}

Scene* SceneManager::GetScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return name == persistent_->Name() ? persistent_.get() : nullptr;
}

void SceneManager::UnloadScene(const std::string& name) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->Name() == name; });
  if (it == scenes_.end()) return;
  // Held here so the scene outlives its unload event and the active_ check below.
  std::unique_ptr<Scene> scene = std::move(*it);
  scenes_.erase(it);
  DestroyScene(*scene);
  if (active_ == scene.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::UnloadAll() {
  pending_.clear();
  UnloadAllExceptPersistent();
  DestroyScene(*persistent_);
}

// Works on a list moved aside, so code run by the destruction finds no ordinary scenes and cannot
// disturb the loop.
void SceneManager::UnloadAllExceptPersistent() {
  auto scenes = std::move(scenes_);
  scenes_.clear();
  active_ = nullptr;
  for (auto& s : scenes) DestroyScene(*s);
}

// Rereads the root list each turn, so roots added during destruction go too. The loop ends only
// because DestroyImmediate takes the root off the list.
void SceneManager::DestroyScene(Scene& scene) {
  while (!scene.Roots().empty()) world_.DestroyImmediate(scene.Roots().back().get());
  scene.SetLoaded(false);
  OnSceneUnloaded.Raise(scene);
}

void SceneManager::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->Parent()) root = root->Parent();
  Scene* from = root->GetScene();
  if (!from || from == persistent_.get()) return;
  std::unique_ptr<Object> owned = from->RemoveRoot(root);
  if (owned) persistent_->AddRoot(std::move(owned));
}

void SceneManager::EndOfFrame() {
  if (pending_.empty()) return;
  // Taken aside because waking objects may queue loads. If plain load A asks for C while async B
  // is still building, pending_ ends as C, B for the next call.
  auto work = std::move(pending_);
  pending_.clear();
  for (auto& p : work) {
    const bool finished = p->operation ? StepAsync(*p) : (Perform(*p), true);
    if (!finished) pending_.push_back(std::move(p));
  }
}

}  // namespace engine
