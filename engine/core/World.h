#pragma once
// The world: scenes, objects, clocks, the seeded generator and the frame loop.
//
// One frame (Step), in this order (within a phase, subsystems in the order they were added; the
// engine's are declared in engine/app/EngineWorld.cpp):
//   1. input (subsystems)
//   2. pending Start calls: a behaviour switched on since the last frame (a scene loaded at its
//      end too) starts before its first fixed step
//   3. fixed steps of fixedDeltaTime, at most maxFixedStepsPerFrame: FixedUpdate, then the
//      subsystems' fixed step (physics step and trigger events); the Starts of behaviours they
//      switched on follow, before Update
//   4. Update
//   5. routines
//   6. tweens, animators and particles (subsystems)
//   7. LateUpdate
//   8. render (window only)
//   9. end-of-frame destruction, delayed destroys that came due, deferred scene loads, then the
//      subsystems' end of frame (the store's write-behind commit)
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

struct WorldOptions {
  std::uint64_t seed = 1;
  float frameDelta = 1.0f / 60.0f;  // used by Step() when no measured delta is given
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Ends the world of a program that exits next. Every hook the destructor's teardown runs still
  // runs, in the same order (OnDisable, OnDestroy, trigger exits, the scenes' unloaded events), so
  // what they write is written, and the subsystems close what they hold (the save's last commit,
  // the analytics writer's thread); but no object is freed: the process's exit gives that memory
  // back at no cost, where freeing tens of thousands of objects one by one takes a visible while.
  // The world is then left as it is for the process to end with (the objects stay reachable from
  // it, so a leak checker does not count them); nothing may use it again.
  void EndForExit();
  // Unloads every scene now, running their teardown hooks (which may still write to the save), as
  // the end of a run does before its last flush. With `keepObjects` (a program that exits next) the
  // objects are torn down but not freed, as EndForExit does.
  void UnloadScenesAtEnd(bool keepObjects);

  // The world that static helpers (Time, Random, Instantiate...) talk to: the newest live one.
  // Calling it with no world alive ends the program with a message saying so (every build type);
  // code that may run without one asks HasCurrent first.
  static World& Current();
  static bool HasCurrent();

  TimeState& Clock() { return time_; }
  const TimeState& Clock() const { return time_; }
  RandomGenerator& Rng() { return random_; }
  SceneManager& Scenes() { return *scenes_; }

  // Subsystems are owned by the world and every phase of the frame visits them in the order they
  // were added. The application adds them all, once, where it builds the world, so that order is
  // fixed before any object exists; lookups only find. Adding a type twice is a programming error.
  template <class T, class... Args>
  T& AddSubsystem(Args&&... args) {
    if (FindSubsystem<T>()) DuplicateSubsystem(typeid(T));
    auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *owned;
    AddSubsystem(typeid(T), std::move(owned));
    return ref;
  }
  // The subsystem of type T; a world built without it is a programming error (std::logic_error).
  template <class T>
  T& GetSubsystem() const {
    if (T* found = FindSubsystem<T>()) return *found;
    MissingSubsystem(typeid(T));
  }
  template <class T>
  T* FindSubsystem() const {
    auto it = subsystemIndex_.find(typeid(T));
    return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // One frame. realDelta < 0 uses the fixed frame delta (headless); otherwise the measured one.
  void Step(float realDelta = -1.0f);
  void RunFrames(int frames);
  bool InFrame() const { return inFrame_; }

  // Objects.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  Object* Instantiate(const Object& source, Object* parent = nullptr);
  Object* Instantiate(const Object& source, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr);
  void Destroy(Object* object, float delay = 0.0f);
  void Destroy(Component* component);
  void DestroyImmediate(Object* object);
  // Builds an unowned deep copy (components, children, internal references remapped).
  static std::unique_ptr<Object> CloneTree(const Object& source);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](Object& o) {
      if (!found) found = o.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachObject(includeInactive, [&](Object& o) { o.GetComponents<T>(out); });
  }
  Object* FindWithTag(std::string_view tag) const;
  void FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const;
  // "Root/Child" in the active scene, then in every other scene.
  Object* Find(std::string_view path) const;
  // Objects in the loaded scenes and the persistent one that are not destroyed, inactive ones
  // too; kept counted by the scenes, so it costs no walk.
  std::size_t LiveObjectCount() const;

  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused_; }

  // The game asks to end the program (a menu's Quit): the application finishes the current frame,
  // then stops its loop as it would at a frame limit, flushing the save.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Lifecycle, called by objects as they change; not for game code.
  void OnComponentActivated(Component& c);
  void OnComponentDeactivated(Component& c);
  void OnBehaviourEnabledChanged(Behaviour& b, bool enabled);

  // Held while lifecycle hooks run outside a frame: a Destroy they ask for waits until the
  // outermost hook has returned, so nothing is deleted under the code that is walking it.
  class DispatchGuard {
   public:
    explicit DispatchGuard(World* world) : world_(world) {
      if (world_) ++world_->busy_;
    }
    ~DispatchGuard();
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

   private:
    World* world_;
  };

 private:
  struct HookList {
    std::vector<Behaviour*> items;
    bool holes = false;
  };
  struct DelayedDestroy {
    Ref<Object> object;
    double due;
  };

  void End(bool keepObjects);
  void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s);
  [[noreturn]] static void NoCurrentWorld();
  [[noreturn]] static void MissingSubsystem(const std::type_info& type);
  [[noreturn]] static void DuplicateSubsystem(const std::type_info& type);
  Object* Place(std::unique_ptr<Object> object, Object* parent);
  void StopBehaviour(Behaviour& b);
  void AdvanceClock(float delta);
  void RunFixedSteps();
  void RunStarts();
  void RunHook(int slot, void (Behaviour::*hook)());
  void AddToHooks(Behaviour& b);
  void RemoveFromHooks(Behaviour& b);
  void CompactHooks();
  void ProcessDestroyQueue();
  void DestroyNow(Object& object);
  void TearDown(Object& object);
  void ForEachObject(bool includeInactive, const std::function<void(Object&)>& fn) const;

  WorldOptions options_;
  TimeState time_;
  RandomGenerator random_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;
  HookList hooks_[3];
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Object*> destroyNow_;
  std::vector<std::pair<Object*, Component*>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<std::unique_ptr<Object>> keptAtExit_;  // EndForExit: torn down, left for the process's exit
  bool keepObjects_ = false;
  bool ended_ = false;
  bool inFrame_ = false;
  int busy_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  World* previous_ = nullptr;
};

// Unity-style free functions on the current world.
Object* Instantiate(const Object& source, const glm::vec3& position, const glm::quat& rotation,
                    Object* parent = nullptr);
Object* Instantiate(const Object& source, Object* parent = nullptr);
void Destroy(Object* object, float delay = 0.0f);
void Destroy(Component* component);
void DestroyImmediate(Object* object);

}  // namespace engine
