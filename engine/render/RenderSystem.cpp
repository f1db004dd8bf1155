/*
 * Runs a frame from registry to renderer: BuildFrame poses the main camera, gathers settings,
 * culls, submits meshes and particles, then raises the visibility hooks; Render adds the overlay
 * and ends the frame. renderers_ and cull_ are parallel arrays, and each renderer's slot holds its
 * index into both. MarkForResolve only sets a flag, and the next cull looks up mesh, material and
 * bounds. Without a renderer attached, handles stay null and whatever would draw is skipped.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneResources.h"
#include "engine/render/VirtualCamera.h"

namespace engine {
namespace {

// Linear, but keeps the order of joining, which MainCamera (first) and SettingsFor (last) depend
// on.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Lists of things that keep their own index (`slot`, -1 when out): leaving swaps the last entry
// into the hole, so it is O(1) however many blocks there are.
template <class T, class SlotOf>
bool AddIndexed(std::vector<T*>& list, T& item, SlotOf slotOf) {
  int& slot = slotOf(item);
  if (slot >= 0) return false;
  slot = static_cast<int>(list.size());
  list.push_back(&item);
  return true;
}

template <class T, class SlotOf>
bool RemoveIndexed(std::vector<T*>& list, T& item, SlotOf slotOf) {
  int& slot = slotOf(item);
  if (slot < 0) return false;
  T* last = list.back();
  list[slot] = last;
  slotOf(*last) = slot;
  list.pop_back();
  // Cleared after the swap, which hands the old index to the last entry: removing slot 1 of 4
  // moves entry 3 to slot 1. When the item is itself the last entry, clearing it earlier would
  // leave no valid index to write to.
  slot = -1;
  return true;
}

int& ParticleIndex(ParticleSystem& p) { return p.EngineSlot(); }

// Handles the slot holds (and the revisions they were made for) go; the next frame resolves anew.
void ForgetHandles(MeshRenderer::RenderSlot& slot) {
  slot.ownMesh = {};
  slot.mesh = {};
  // Headless, Resolve records a revision without making a mesh; dropping it here lets a renderer
  // attached later get its mesh.
  slot.resolvedRuntime = ~0u;
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {}

RenderSystem::~RenderSystem() {
  // Shared resources die with the renderer; the renderer needs its context, which outlives us.
  resources_.reset();
  renderer_.reset();
}

void RenderSystem::AttachRenderer(std::unique_ptr<Renderer> renderer) {
  // Released while the renderer it was built on still exists; a null renderer leaves the system
  // headless.
  resources_.reset();
  renderer_ = std::move(renderer);
  if (renderer_) resources_ = std::make_unique<SceneResources>(*renderer_);
  // Handles made for another renderer (or none) mean nothing to this one.
  for (MeshRenderer* r : renderers_) ForgetHandles(r->EngineSlot());
  for (Cullee& c : cull_) c.resolve = true;
}

glm::ivec2 RenderSystem::ScreenSize() const {
  const glm::ivec2 size = screenSource_ ? screenSource_() : glm::ivec2(kDefaultWidth, kDefaultHeight);
  return glm::max(size, glm::ivec2(1));
}

// The first camera tagged MainCamera in order of joining, else the first that joined, else null.
Camera* RenderSystem::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->GetObject().CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

// ---- registry ----

// Renderers and their cull entries share the slot index; leaving swaps the last of both into the
// hole. One switched on again starts out of view, so it comes into view anew.
void RenderSystem::Add(MeshRenderer& r) {
  int& slot = r.EngineSlot().index;
  if (slot >= 0) return;
  slot = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
  Cullee& c = cull_.emplace_back();
  c.transform = &r.GetTransform();
}

void RenderSystem::Remove(MeshRenderer& r) {
  int& slot = r.EngineSlot().index;
  if (slot < 0) return;
  const auto i = static_cast<std::size_t>(slot);
  renderers_[i] = renderers_.back();
  cull_[i] = cull_.back();
  renderers_[i]->EngineSlot().index = slot;
  renderers_.pop_back();
  cull_.pop_back();
  slot = -1;
  ReleaseOwnMesh(r);
}

void RenderSystem::MarkForResolve(MeshRenderer& r) {
  const int slot = r.EngineSlot().index;
  if (slot >= 0 && renderers_[static_cast<std::size_t>(slot)] == &r)
    cull_[static_cast<std::size_t>(slot)].resolve = true;
}

void RenderSystem::Add(ParticleSystem& p) { AddIndexed(particles_, p, ParticleIndex); }
void RenderSystem::Remove(ParticleSystem& p) { RemoveIndexed(particles_, p, ParticleIndex); }

void RenderSystem::Add(Camera& c) { AddOnce(cameras_, c); }
void RenderSystem::Remove(Camera& c) { RemoveKeepingOrder(cameras_, c); }
void RenderSystem::Add(VirtualCamera& v) {
  // Numbered on each call, even when already listed, so a later activation has the higher number.
  v.SetActivationOrder(++activations_);
  AddOnce(virtualCameras_, v);
}
void RenderSystem::Remove(VirtualCamera& v) { RemoveKeepingOrder(virtualCameras_, v); }
void RenderSystem::Add(Light& l) { AddOnce(lights_, l); }
void RenderSystem::Remove(Light& l) { RemoveKeepingOrder(lights_, l); }
void RenderSystem::Add(Environment& e) { AddOnce(environments_, e); }
void RenderSystem::Remove(Environment& e) { RemoveKeepingOrder(environments_, e); }

// ---- frame ----

void RenderSystem::Animate(float dt) {
  // The size is read anew each turn and entries are reached by index, so a Step that adds a system
  // does not break the loop.
  for (std::size_t i = 0; i < particles_.size(); ++i) particles_[i]->Step(dt);
}

void RenderSystem::Render() {
  BuildFrame();
  if (!renderer_) return;
  OnOverlay.Raise(*renderer_);
  renderer_->EndFrame();
}

void RenderSystem::BuildFrame() {
  report_ = {};
  ++frame_;
  Camera* camera = MainCamera();
  // This moves the camera, so it runs before SettingsFor reads the view and projection from it.
  if (camera) DriveCamera(*camera);
  if (!camera) {
    const Scene* scene = world_.Scenes().ActiveScene();
    noCamera_.Check(renderers_.size(), scene ? std::string_view(scene->Name()) : std::string_view());
  }
  settings_ = SettingsFor(camera);
  if (renderer_) renderer_->BeginFrame(settings_);
  if (camera && NeedsCulling()) CullAndSubmit(settings_);
  SubmitParticles();
  // Hooks run once the cull and particle loops are done, as they may change the lists those loops
  // walk.
  RaiseBecameVisible();
}

// Feeds the camera's present pose and field of view to the brain and writes back the result. With
// no virtual camera chosen, the brain is released and the camera stays where it is.
void RenderSystem::DriveCamera(Camera& camera) {
  VirtualCamera* winner = CameraBrain::Choose(virtualCameras_);
  if (!winner) {
    brain_.Release();
    return;
  }
  Transform& t = camera.GetTransform();
  const CameraPose pose =
      brain_.Update(*winner, {t.Position(), t.Rotation(), camera.fieldOfView}, world_.Clock().deltaTime);
  t.SetPositionAndRotation(pose.position, pose.rotation);
  camera.fieldOfView = pose.fieldOfView;
}

FrameSettings RenderSystem::SettingsFor(const Camera* camera) const {
  FrameSettings f;
  f.viewportSize = ScreenSize();
  f.viewportOrigin = viewportOrigin_;
  f.time = world_.Clock().time;
  if (camera) {
    f.view = camera->ViewMatrix();
    f.projection = camera->ProjectionMatrix();
    f.cameraPosition = camera->GetTransform().Position();
  }
  // One light and one environment count per frame: the latest to join. When it leaves, the one
  // before it takes over.
  if (!lights_.empty()) lights_.back()->ApplyTo(f);
  if (!environments_.empty()) environments_.back()->ApplyTo(f);
  return f;
}

// Looked up when a renderer is resolved: listeners come with the object's template, and a change
// of mesh or material resolves it again.
bool RenderSystem::HasVisibilityListener(const Object& object) {
  for (const auto& c : object.Components()) {
    const ComponentType* type = ComponentRegistry::Find(c->TypeName());
    if (type && (type->hooks & kHookBecameVisible) != 0) return true;
  }
  return false;
}

bool RenderSystem::NeedsCulling() const { return renderer_ || ComponentRegistry::AnyTypeHas(kHookBecameVisible); }

void RenderSystem::CullAndSubmit(const FrameSettings& frame) {
  report_.culled = true;
  const Frustum frustum(frame.projection * frame.view);
  for (std::size_t i = 0; i < cull_.size(); ++i) {
    Cullee& c = cull_[i];
    if (c.resolve) {
      Resolve(*renderers_[i]);
      c.resolve = false;
      c.empty = renderers_[i]->EngineSlot().localBounds.IsEmpty();
      c.listened = HasVisibilityListener(renderers_[i]->GetObject());
      // The local bounds may have changed while the transform stood still, so the cached world box
      // is dropped.
      c.boundsVersion = 0;
    }
    // Headless nothing is drawn: only a renderer whose object listens needs its test.
    if (c.empty || (!renderer_ && !c.listened)) continue;
    report_.renderers++;
    const Transform& t = *c.transform;
    if (c.boundsVersion != t.Version()) {
      c.worldBounds = renderers_[i]->EngineSlot().localBounds.Transformed(t.WorldMatrix());
      c.boundsVersion = t.Version();
    }
    if (!frustum.IntersectsBox(c.worldBounds)) continue;
    report_.visible++;
    // Seen in frame 7 and again in 8, 7 + 1 == 8 means no hook; seen in 7 and next in 9, it is
    // newly visible. The test against 0 matters in frame 1, where 0 + 1 would pass for a sighting.
    const bool inViewBefore = c.inViewFrame != 0 && c.inViewFrame + 1 == frame_;
    c.inViewFrame = frame_;
    MeshRenderer& r = *renderers_[i];
    if (!inViewBefore) newlyVisible_.emplace_back(&r.GetObject());
    if (renderer_) renderer_->Submit(r.EngineSlot().mesh, r.EngineSlot().material, t.WorldMatrix());
  }
  if (renderer_) OnSubmit.Raise(*renderer_, frustum);
}

RenderSystem::Look RenderSystem::LookOf(const MeshRenderer& settings) {
  Look look;
  // Bounds come first so that headless callers get them too.
  look.bounds = PrimitiveMeshes::Bounds(settings.mesh);
  if (!resources_) return look;
  look.mesh = resources_->Primitive(PrimitiveKey::Of(settings));
  look.material = resources_->MaterialFor(settings);
  return look;
}

void RenderSystem::RenderersInView(const Camera& camera, std::vector<RendererInView>& out) const {
  out.clear();
  const Frustum frustum(camera.ProjectionMatrix() * camera.ViewMatrix());
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    MeshRenderer& r = *renderers_[i];
    const Cullee& c = cull_[i];
    Aabb world;
    // Only a box made for the present transform, with no resolve pending, is reused. Others are
    // worked out afresh and not stored; while a resolve is pending the slot's bounds may be out of
    // date, so the run-time mesh or primitive is asked directly.
    if (!c.resolve && c.boundsVersion == c.transform->Version()) {
      world = c.worldBounds;  // the last cull's box still holds
    } else {
      const Aabb local = !c.resolve        ? r.EngineSlot().localBounds
                         : r.RuntimeMesh() ? r.RuntimeMesh()->Bounds()
                                           : PrimitiveMeshes::Bounds(r.mesh);
      if (local.IsEmpty()) continue;
      world = local.Transformed(c.transform->WorldMatrix());
    }
    if (world.IsEmpty() || !frustum.IntersectsBox(world)) continue;
    out.push_back({renderers_[i], world});
  }
}

// A run-time mesh gets a mesh of its own, uploaded only when its revision changed; a primitive
// uses the shared one for its key. Bounds are set headless too.
void RenderSystem::Resolve(MeshRenderer& r) {
  auto& slot = r.EngineSlot();
  if (const auto& data = r.RuntimeMesh()) {
    if (slot.resolvedRuntime != r.RuntimeRevision()) {
      slot.resolvedRuntime = r.RuntimeRevision();
      slot.localBounds = data->Bounds();
      // Updates the existing mesh in place; with no handle yet, or when the update fails, a new
      // mesh is made.
      if (renderer_ && !(slot.ownMesh && renderer_->UpdateMesh(slot.ownMesh, *data)))
        slot.ownMesh = renderer_->CreateMesh(*data);
    }
    slot.mesh = slot.ownMesh;
  } else {
    slot.localBounds = PrimitiveMeshes::Bounds(r.mesh);
    slot.mesh = resources_ ? resources_->Primitive(PrimitiveKey::Of(r)) : MeshId{};
  }
  slot.material = resources_ ? resources_->MaterialFor(r) : MaterialId{};
}

void RenderSystem::ReleaseOwnMesh(MeshRenderer& r) {
  auto& slot = r.EngineSlot();
  // Only ownMesh is destroyed: slot.mesh may name a primitive shared with other renderers.
  if (renderer_ && slot.ownMesh) renderer_->DestroyMesh(slot.ownMesh);
  ForgetHandles(slot);
}

void RenderSystem::SubmitParticles() {
  const TextureId sprite = resources_ ? resources_->ParticleSprite() : TextureId{};
  for (ParticleSystem* system : particles_) {
    report_.particles += system->ParticleCount();
    // Particles are counted above even when not drawn here, so the report covers headless and
    // canvas systems.
    if (!renderer_ || system->DrawnOnCanvas()) continue;
    for (const Particle& p : system->Particles()) {
      const float size = system->SizeOf(p);
      renderer_->SubmitBillboard(system->WorldPosition(p), glm::vec2(size), 0.0f, system->ColorOf(p), sprite);
    }
  }
}

void RenderSystem::RaiseBecameVisible() {
  if (newlyVisible_.empty()) return;
  // Handlers may switch renderers on or off, so the list is taken before any runs (both lists
  // keep their storage from frame to frame).
  raising_.swap(newlyVisible_);
  for (const Ref<Object>& ref : raising_) {
    Object* object = ref.Get();
    if (!object) continue;
    listeners_.clear();
    for (const auto& c : object->Components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyed()) listeners_.emplace_back(b);
    // Gathered first because a hook may add or remove components; each is checked again just
    // before its call, as an earlier hook may have destroyed or disabled it.
    for (const Ref<Behaviour>& b : listeners_)
      if (Behaviour* live = b.Get(); live && live->IsActiveAndEnabled()) live->OnBecameVisible();
  }
  raising_.clear();
}

}  // namespace engine
