#include "engine/core/World.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCopy.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
// Ordered to match the slot numbers below, which also index hooks_ and hookSlot.
constexpr std::uint32_t kHookBits[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};
constexpr int kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2;

std::uint32_t HooksOf(const Component& c) { return c.Type() ? c.Type()->hooks : 0; }

// The behaviour a component is, if it is one: its registered type says so without a dynamic_cast,
// which a zone switching on thousands of objects would pay for every component.
Behaviour* AsBehaviour(Component& c) {
  if (const ComponentType* type = c.Type()) return type->isBehaviour ? static_cast<Behaviour*>(&c) : nullptr;
  return dynamic_cast<Behaviour*>(&c);
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}
}  // namespace

World::World(WorldOptions options)
    : options_(options), random_(options.seed), scenes_(std::make_unique<SceneManager>(*this)), previous_(gCurrent) {
  // The newest world becomes current at once; previous_ keeps the one before it for the
  // destructor.
  gCurrent = this;
}

World::~World() {
  if (!ended_) End(false);
}

void World::EndForExit() {
  if (!ended_) End(true);
}

void World::End(bool keepObjects) {
  // Tear the scenes down while this world is still current, so OnDestroy hooks can reach it.
  World* outer = gCurrent;
  gCurrent = this;
  keepObjects_ = keepObjects;
  scenes_->UnloadAll();  // OnDisable and OnDestroy run, as on a quit
  scenes_.reset();
  for (auto it = subsystems_.rbegin(); it != subsystems_.rend(); ++it) it->reset();
  ended_ = true;
  gCurrent = outer == this ? previous_ : outer;
}

void World::UnloadScenesAtEnd(bool keepObjects) {
  World* outer = gCurrent;
  gCurrent = this;
  keepObjects_ = keepObjects;
  scenes_->UnloadAll();
  gCurrent = outer;
}

World& World::Current() {
  if (!gCurrent) NoCurrentWorld();
  return *gCurrent;
}
bool World::HasCurrent() { return gCurrent != nullptr; }

void World::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s) {
  subsystemIndex_[type] = s.get();
  subsystems_.push_back(std::move(s));
}

// Static helpers (Time, Random, Instantiate, Destroy, the world of an object) reach the world
// through Current(); with none there is nothing they could do, in any build type.
void World::NoCurrentWorld() {
  std::fputs(
      "fatal: World::Current() with no current world: Time, Random, Instantiate, Destroy and the lifecycle "
      "need a live engine::World (one is current from its construction, or while it steps)\n",
      stderr);
  std::abort();
}

void World::MissingSubsystem(const std::type_info& type) {
  throw std::logic_error(fmt::format("the world has no subsystem {}: add it where the world is built", TypeName(type)));
}

void World::DuplicateSubsystem(const std::type_info& type) {
  throw std::logic_error(fmt::format("subsystem {} is added to the world twice", TypeName(type)));
}

// ---- frame loop ----

void World::Step(float realDelta) {
  World* outer = gCurrent;
  gCurrent = this;
  inFrame_ = true;
  AdvanceClock(realDelta < 0.0f ? options_.frameDelta : realDelta);
  for (auto& s : subsystems_) s->Input();
  // Behaviours switched on since the last frame (a scene loaded at its end among them) start
  // before the fixed steps, so their first physics step and trigger already reach them; those a
  // fixed step switches on start before this frame's Update.
  RunStarts();
  RunFixedSteps();
  RunStarts();
  RunHook(kUpdate, &Behaviour::Update);
  for (auto& s : subsystems_) s->Routines();
  for (auto& s : subsystems_) s->Animate(time_.deltaTime);
  RunHook(kLateUpdate, &Behaviour::LateUpdate);
  for (auto& s : subsystems_) s->Render();
  ProcessDestroyQueue();
  scenes_->EndOfFrame();
  ProcessDestroyQueue();
  CompactHooks();
  for (auto& s : subsystems_) s->EndFrame();
  inFrame_ = false;
  gCurrent = outer;
}

void World::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void World::AdvanceClock(float delta) {
  time_.frameCount++;
  time_.unscaledDeltaTime = delta;
  time_.unscaledTime += delta;
  time_.realtimeSinceStartup += delta;
  // With delta 0.02 and timeScale 0.5, game time advances 0.01 while the unscaled clocks advance
  // 0.02.
  time_.deltaTime = delta * time_.timeScale;
  time_.time += time_.deltaTime;
}

void World::RunFixedSteps() {
  // The fixed clock chases the game clock; when it falls too far behind the rest is dropped,
  // so a long frame never snowballs into longer ones.
  int steps = 0;
  // The small tolerance lets a step run when rounding leaves the clocks a hair apart. With step
  // 0.02 and game time 0.05, steps run to 0.02 and 0.04, and the remaining 0.01 carries over.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
    if (steps == time_.maxFixedStepsPerFrame) {
      // A one-second frame with step 0.02 and a limit of 8 simulates 0.16 seconds; the jump
      // discards the other 0.84.
      time_.fixedTime = time_.time;
      break;
    }
    time_.fixedTime += time_.fixedDeltaTime;
    // Makes Time::time and Time::deltaTime report the fixed clock to FixedUpdate and the
    // subsystems.
    time_.inFixedStep = true;
    RunHook(kFixedUpdate, &Behaviour::FixedUpdate);
    for (auto& s : subsystems_) s->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    ++steps;
  }
}

void World::RunStarts() {
  // Starts queued by a Start run in this same pass (indexes, not iterators).
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* b = pendingStarts_[i].Get();
    if (!b) continue;
    auto& st = b->EngineState();
    // Cleared even if Start is skipped, so a behaviour disabled before its Start can be queued
    // again when it is enabled.
    st.startPending = false;
    if (st.started || !st.enabledCalled) continue;
    // Set before the call, so a Start that switches its behaviour off and on again does not queue
    // a second Start.
    st.started = true;
    b->Start();
    // Start may have disabled or destroyed the behaviour; in that case it gets no per-frame hooks.
    if (st.enabledCalled && !b->IsDestroyed()) AddToHooks(*b);
  }
  pendingStarts_.clear();
}

void World::RunHook(int slot, void (Behaviour::*hook)()) {
  auto& items = hooks_[slot].items;
  // Behaviours added during the walk wait for the next frame.
  for (std::size_t i = 0, n = items.size(); i < n; ++i)
    if (Behaviour* b = items[i]) (b->*hook)();
}

void World::AddToHooks(Behaviour& b) {
  const std::uint32_t hooks = HooksOf(b);
  auto& st = b.EngineState();
  for (int h = 0; h < 3; ++h)
    if ((hooks & kHookBits[h]) && st.hookSlot[h] < 0) {
      // The slot remembers the position in the list, so removal needs no search; -1 means absent
      // and makes a repeated add harmless.
      st.hookSlot[h] = static_cast<std::int32_t>(hooks_[h].items.size());
      hooks_[h].items.push_back(&b);
    }
}

void World::RemoveFromHooks(Behaviour& b) {
  auto& st = b.EngineState();
  for (int h = 0; h < 3; ++h)
    if (st.hookSlot[h] >= 0) {
      // Nulled rather than erased because RunHook may be walking this list by index.
      hooks_[h].items[st.hookSlot[h]] = nullptr;
      hooks_[h].holes = true;
      st.hookSlot[h] = -1;
    }
}

void World::CompactHooks() {
  for (int h = 0; h < 3; ++h) {
    if (!hooks_[h].holes) continue;
    auto& items = hooks_[h].items;
    std::size_t out = 0;
    // Keeps the order and renumbers the slots: [A, null, C] becomes [A, C], and C's slot drops
    // from 2 to 1.
    for (Behaviour* b : items)
      if (b) {
        b->EngineState().hookSlot[h] = static_cast<std::int32_t>(out);
        items[out++] = b;
      }
    items.resize(out);
    hooks_[h].holes = false;
  }
}

// ---- lifecycle ----

void World::OnComponentActivated(Component& c) {
  auto* b = AsBehaviour(c);
  if (!b || c.IsDestroyed()) return;
  auto& st = b->EngineState();
  if (!st.awoken) {
    st.awoken = true;
    b->Awake();
    if (!c.GetObject().ActiveInHierarchy() || c.IsDestroyed()) return;
  }
  if (b->Enabled()) OnBehaviourEnabledChanged(*b, true);
}

void World::OnComponentDeactivated(Component& c) {
  auto* b = AsBehaviour(c);
  if (!b) return;
  StopBehaviour(*b);
}

// Switched off or going away: OnDisable if it was on, and subsystems drop what it started.
void World::StopBehaviour(Behaviour& b) {
  if (b.EngineState().enabledCalled) OnBehaviourEnabledChanged(b, false);
  for (auto& s : subsystems_) s->OnBehaviourStopped(b);
}

void World::OnBehaviourEnabledChanged(Behaviour& b, bool enabled) {
  auto& st = b.EngineState();
  if (enabled) {
    if (st.enabledCalled || !st.awoken) return;
    st.enabledCalled = true;
    b.OnEnable();
    if (!st.enabledCalled) return;  // switched off again inside OnEnable
    if (st.started) {
      AddToHooks(b);
    } else if (!st.startPending) {
      st.startPending = true;
      pendingStarts_.push_back(Ref<Behaviour>(&b));
    }
  } else {
    if (!st.enabledCalled) return;
    st.enabledCalled = false;
    RemoveFromHooks(b);
    if (st.connections) st.connections->DropUntilDisable();
    b.OnDisable();
  }
}

// ---- objects ----

Object* World::CreateObject(std::string name, Object* parent) {
  return Place(std::make_unique<Object>(std::move(name)), parent);
}

// A new object goes under its parent, or is a root of the active scene; a world with no scene yet
// gets one.
Object* World::Place(std::unique_ptr<Object> object, Object* parent) {
  if (parent) return parent->AddChild(std::move(object));
  Scene* active = scenes_->ActiveScene();
  Object* raw = (active ? *active : scenes_->CreateScene("Untitled")).AddRoot(std::move(object));
  raw->RefreshActiveInHierarchy();
  return raw;
}

namespace {
void CloneInto(const Object& src, Object& dst, RefRemap& remap) {
  dst.SetTag(src.Tag());
  dst.SetLayer(src.Layer());
  const Transform& t = src.GetTransform();
  dst.GetTransform().SetLocal(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  if (!src.ActiveSelf()) dst.SetActive(false);
  // Pairs of source and copy are collected during the whole walk, for objects and components
  // alike.
  remap.Add(&src, &dst);
  for (auto& c : src.Components()) {
    // Cloning goes through the type record, so a component without one is left out of the copy.
    if (c->IsDestroyed() || !c->Type()) continue;
    Component* copy = dst.AddComponent(c->Type()->clone(*c), *c->Type());
    remap.Add(c.get(), copy);
  }
  for (auto& child : src.Children()) {
    if (child->IsDestroyed()) continue;
    auto copy = std::make_unique<Object>(child->Name());
    Object& ref = *copy;
    dst.AddChild(std::move(copy));
    CloneInto(*child, ref, remap);
  }
}

void RemapTree(Object& o, const RefRemap& remap) {
  for (auto& c : o.Components()) remap.Apply(*c);
  for (auto& child : o.Children()) RemapTree(*child, remap);
}
}  // namespace

std::unique_ptr<Object> World::CloneTree(const Object& source) {
  thread_local RefRemap remap;
  // The map is reused between clones on a thread; pairs from the previous clone must go first.
  remap.Clear();
  auto copy = std::make_unique<Object>(source.Name());
  CloneInto(source, *copy, remap);
  remap.Seal();
  // A separate pass, because a component may refer to an object or component that was copied after
  // it.
  RemapTree(*copy, remap);
  return copy;
}

Object* World::Instantiate(const Object& source, Object* parent) { return Place(CloneTree(source), parent); }

Object* World::Instantiate(const Object& source, const glm::vec3& position, const glm::quat& rotation, Object* parent) {
  // Place the copy before it wakes, so Awake and OnEnable see the final placement.
  std::unique_ptr<Object> copy = CloneTree(source);
  Object* raw = copy.get();
  const bool wasActive = raw->ActiveSelf();
  raw->SetActive(false);
  Place(std::move(copy), parent);
  raw->GetTransform().SetPositionAndRotation(position, rotation);
  if (wasActive) raw->SetActive(true);
  return raw;
}

void World::Destroy(Object* object, float delay) {
  if (!object || object->IsDestroyed()) return;
  if (delay > 0.0f) {
    // Due in game time: at time 10 a delay of 2.5 gives 12.5, and a timeScale of 0 holds it back.
    // The Ref copes with the object dying sooner.
    delayed_.push_back({Ref<Object>(object), time_.time + delay});
    return;
  }
  // Marked at once, so a second Destroy returns early although the object still exists until the
  // queue runs.
  object->MarkDestroyed();
  destroyNow_.push_back(object);
  if (!inFrame_ && busy_ == 0) ProcessDestroyQueue();
}

World::DispatchGuard::~DispatchGuard() {
  // Guards nest through busy_, and just the outermost one works off the queue, and only outside a
  // frame.
  if (world_ && --world_->busy_ == 0 && !world_->inFrame_) world_->ProcessDestroyQueue();
}

void World::Destroy(Component* component) {
  if (!component || component->IsDestroyed()) return;
  component->InvalidateRefsOf();
  // The owner is kept beside the component because removal goes through it and DestroyNow filters
  // the queue by it.
  componentDestroyQueue_.push_back({&component->GetObject(), component});
  if (!inFrame_ && busy_ == 0) ProcessDestroyQueue();
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  // An object already marked by Destroy is still torn down now; DestroyNow then takes its entry
  // out of the queue.
  if (!object->DestroyRequested()) object->MarkDestroyed();
  DestroyNow(*object);
}

void World::ProcessDestroyQueue() {
  for (std::size_t i = 0; i < delayed_.size();) {
    if (!delayed_[i].object) {
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else if (delayed_[i].due <= time_.time) {
      Object* o = delayed_[i].object.Get();
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
      o->MarkDestroyed();
      destroyNow_.push_back(o);
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; keep going until the queue is empty.
  while (!destroyNow_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyNow_);
    destroyNow_.clear();
    for (Object* o : objects) DestroyNow(*o);
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto [owner, c] : components) {
      if (auto* b = AsBehaviour(*c)) {
        StopBehaviour(*b);
        b->EngineState().connections.reset();
        if (b->EngineState().awoken) b->OnDestroy();
      }
      owner->RemoveComponent(c);
    }
  }
}

// Runs OnDisable and OnDestroy below the object, lets subsystems forget it, then deletes it.
void World::TearDown(Object& object) {
  for (auto& c : object.Components())
    if (auto* b = AsBehaviour(*c)) StopBehaviour(*b);
  for (auto& c : object.Components())
    if (auto* b = AsBehaviour(*c)) {
      auto& st = b->EngineState();
      st.connections.reset();  // every connection it kept, before OnDestroy as before OnDisable
      if (!st.awoken) continue;
      st.awoken = false;
      b->OnDestroy();
    }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) TearDown(*object.GetChild(i));
  for (auto& s : subsystems_) s->OnObjectDestroyed(object);
}

void World::DestroyNow(Object& object) {
  // Already deleted together with a destroyed ancestor?
  if (!object.DestroyRequested()) return;
  TearDown(object);
  std::unique_ptr<Object> owned;
  if (Object* parent = object.Parent())
    owned = parent->DetachChild(&object);
  else if (Scene* scene = object.GetScene())
    owned = scene->RemoveRoot(&object);
  // Pending entries for descendants must not be visited after the delete.
  auto inside = [&](Object* o) { return o == &object || o->IsChildOf(object); };
  destroyNow_.erase(std::remove_if(destroyNow_.begin(), destroyNow_.end(), inside), destroyNow_.end());
  componentDestroyQueue_.erase(std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                                              [&](auto& p) { return inside(p.first); }),
                               componentDestroyQueue_.end());
  if (keepObjects_ && owned) keptAtExit_.push_back(std::move(owned));
}

// Depth first, parents before children, each list read afresh at every step as fn may add to it.
// A stack of (object, next child) in place of a recursive std::function: a walk of the game's
// 40,000 objects is one indirect call per object, not two. An object's own flag says it is
// destroyed (its refs went null at the same moment), without a look-up in the ref table.
void World::ForEachObject(bool includeInactive, const std::function<void(Object&)>& fn) const {
  std::vector<std::pair<const Object*, std::size_t>> stack;
  auto visit = [&](Object& o) {
    if (o.DestroyRequested() || (!includeInactive && !o.ActiveInHierarchy())) return;
    fn(o);
    stack.emplace_back(&o, 0);
    while (!stack.empty()) {
      auto& [parent, next] = stack.back();
      if (next >= parent->ChildCount()) {
        stack.pop_back();
        continue;
      }
      Object& child = *parent->GetChild(next++);
      if (child.DestroyRequested() || (!includeInactive && !child.ActiveInHierarchy())) continue;
      fn(child);
      stack.emplace_back(&child, 0);
    }
  };
  for (auto& s : scenes_->Scenes())
    for (std::size_t i = 0; i < s->Roots().size(); ++i) visit(*s->Roots()[i]);
  for (std::size_t i = 0; i < scenes_->PersistentScene().Roots().size(); ++i)
    visit(*scenes_->PersistentScene().Roots()[i]);
}

Object* World::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  ForEachObject(false, [&](Object& o) {
    // The walk cannot be stopped early, so the check on found keeps the first match.
    if (!found && o.CompareTag(tag)) found = &o;
  });
  return found;
}

void World::FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const {
  ForEachObject(false, [&](Object& o) {
    // Appends to out without clearing it, so results of several calls can be gathered.
    if (o.CompareTag(tag)) out.push_back(&o);
  });
}

Object* World::Find(std::string_view path) const {
  // The active scene takes precedence when several scenes hold the same path; the persistent scene
  // comes last.
  if (Scene* active = scenes_->ActiveScene())
    if (Object* o = active->Find(path)) return o;
  for (auto& s : scenes_->Scenes())
    if (Object* o = s->Find(path)) return o;
  return scenes_->PersistentScene().Find(path);
}

std::size_t World::LiveObjectCount() const {
  std::size_t n = scenes_->PersistentScene().ObjectCount();
  for (auto& s : scenes_->Scenes()) n += s->ObjectCount();
  return n;
}

void World::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  std::vector<Behaviour*> all;
  FindObjectsOfType<Behaviour>(all);
  // Refs, because one behaviour's pause hook may destroy or disable another that is still to come.
  std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
  for (auto& r : refs)
    if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled()) b->OnApplicationPause(paused);
  for (auto& s : subsystems_) s->OnApplicationPause(paused);
}

// Shortcuts for code without a World at hand; they act on the current one, which must exist.
Object* Instantiate(const Object& source, const glm::vec3& position, const glm::quat& rotation, Object* parent) {
  return World::Current().Instantiate(source, position, rotation, parent);
}
Object* Instantiate(const Object& source, Object* parent) { return World::Current().Instantiate(source, parent); }
void Destroy(Object* object, float delay) { World::Current().Destroy(object, delay); }
void Destroy(Component* component) { World::Current().Destroy(component); }
void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }

}  // namespace engine
