/*
 * Keeps a tree of objects in which each parent owns its children and a scene owns its roots, while
 * parent_ and scene_ are plain pointers back up. A move takes the owning pointer out of the old
 * list, puts it in the new one, updates the scene for the whole subtree, marks the transform dirty
 * and only then works out the active state again. That state is cached per object and pushed
 * downwards, calling component hooks on the way. destroyRequested_ also keeps the scene's object
 * count right, so an object is counted out once.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  // Children first, then components, so nothing below outlives what it points up to.
  children_.clear();
  components_.clear();
  // MarkDestroyed has already counted out an object whose flag is set.
  if (scene_ && !destroyRequested_) scene_->CountObjectOut();
}

World* Object::GetWorld() const { return World::HasCurrent() ? &World::Current() : nullptr; }

void Object::SetLayer(int layer) {
  // Layers run from 0 to 31: 40 becomes 31, and if the object is already on 31 the watch is not
  // notified.
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == layer_) return;
  layer_ = clamped;
  transform_.NotifyWatch();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to hold it back, so it counts as having an active one.
  UpdateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActiveInHierarchy() { UpdateActive(parent_ ? parent_->activeInHierarchy_ : true); }

void Object::UpdateActive(bool parentActive) {
  // An object's own flag says it is destroyed (its refs went null with it), without a look-up in
  // the ref table for each of the tens of thousands of objects a zone switches on.
  const bool now = parentActive && activeSelf_ && scene_ && scene_->IsLoaded() && !destroyRequested_;
  // An unchanged state ends the walk here, since what lies below depends on it. Switching on a
  // parent therefore skips the subtree of a child whose own flag is off.
  if (now == activeInHierarchy_) return;
  // Set before the hooks run, so that they read the new state and the checks below can notice a
  // hook that reversed it.
  activeInHierarchy_ = now;
  World* world = GetWorld();
  World::DispatchGuard guard(world);
  // Indexes, not iterators: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size() && world; ++i) {
    if (activeInHierarchy_ != now) return;  // a hook switched us back
    Component& c = *components_[i];
    now ? world->OnComponentActivated(c) : world->OnComponentDeactivated(c);
  }
  // Children follow this object's own components. With no current world the hooks are skipped, but
  // the flags still spread down.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (activeInHierarchy_ != now) return;
    children_[i]->UpdateActive(now);
  }
}

int Object::SiblingIndex() const {
  // With neither parent nor scene it searches its own children, where it cannot be, so the result
  // is -1.
  const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->Roots() : children_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetAsFirstSibling() {
  if (!parent_) return;
  auto& list = parent_->children_;
  const auto self = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
  // The siblings keep their order: moving C in A, B, C, D gives C, A, B, D.
  if (self != list.end()) std::rotate(list.begin(), self, self + 1);
}

// Takes one name per step: "A/B" looks for A, then for B below it. The first live child with the
// name wins and there is no going back, so a second A is not tried when the first has no B.
// Inactive children are found too.
Object* Object::Find(std::string_view path) const {
  const Object* current = this;
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& child : current->children_)
      if (child->name_ == part && !child->IsDestroyed()) {
        next = child.get();
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(current);
}

// An object is not its own child, which is why SetParent tests for itself separately.
bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  // Moving an object below its own descendant would cut the subtree loose in a cycle of owners.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read before detaching, while the old parent still determines the world placement.
  const glm::vec3 pos = transform_.Position();
  const glm::quat rot = transform_.Rotation();
  const glm::vec3 scale = transform_.LossyScale();
  std::unique_ptr<Object> self = parent_ ? parent_->DetachChild(this) : scene_ ? scene_->RemoveRoot(this) : nullptr;
  // An object with neither parent nor scene has no list to be taken from, so nothing changes;
  // AddChild takes such objects.
  if (!self) return;
  if (parent) {
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    SetSceneRecursive(parent->scene_);
  } else {
    parent_ = nullptr;
    // DetachChild leaves scene_ alone, so a child returns to the roots of its own scene, while one
    // from a template tree goes to the active scene.
    Scene* target = scene_ ? scene_ : (World::HasCurrent() ? World::Current().Scenes().ActiveScene() : nullptr);
    if (target) target->AddRoot(std::move(self));
  }
  transform_.MarkDirty();
  if (worldPositionStays) PlaceInWorld(pos, rot, scale);
  // Comes last because parent, scene and placement must be final before component hooks run.
  RefreshActiveInHierarchy();
}

void Object::PlaceInWorld(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  transform_.SetRotation(rotation);
  transform_.SetPosition(position);
  const glm::vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : glm::vec3(1.0f);
  // Divided axis by axis: a world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
  transform_.SetLocalScale(scale / parentScale);
}

// Hands ownership to the caller, or null if this is not the parent. The child's scene and active
// state stay as they were until the caller updates them.
std::unique_ptr<Object> Object::DetachChild(Object* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

Object* Object::AddChild(std::unique_ptr<Object> child, bool worldPositionStays) {
  Object* raw = child.get();
  // Standing alone, the child's local values are its world placement (its cached world matrix
  // may still be that of a parent it was detached from).
  const Transform& alone = raw->transform_;
  const glm::vec3 position = alone.LocalPosition(), scale = alone.LocalScale();
  const glm::quat rotation = alone.LocalRotation();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->SetSceneRecursive(scene_);
  raw->transform_.MarkDirty();
  if (worldPositionStays) raw->PlaceInWorld(position, rotation, scale);
  raw->RefreshActiveInHierarchy();
  return raw;
}

void Object::SetSceneRecursive(Scene* scene) {
  // Destroyed objects left the count in MarkDestroyed, so moving them must not count them again.
  if (scene != scene_ && !destroyRequested_) {
    if (scene_) scene_->CountObjectOut();
    if (scene) scene->CountObjectIn();
  }
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Frees nothing: it only cuts off references and sets the flag. The count comes before the flag,
// so a second call does not count the object out again.
void Object::MarkDestroyed() {
  if (scene_ && !destroyRequested_) scene_->CountObjectOut();
  destroyRequested_ = true;
  InvalidateRefs();
  for (auto& c : components_) c->InvalidateRefsOf();
  for (auto& child : children_) child->MarkDestroyed();
}

Component* Object::AddComponent(const ComponentType& type) { return AddComponent(type.create(), type); }

Component* Object::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
  Component* raw = component.get();
  Attach(std::move(component), type);
  return raw;
}

void Object::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
  c->object_ = this;
  c->type_ = &type;
  // The component stays at this address even if a hook adds another and the vector reallocates.
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (World* w = GetWorld()) {
    World::DispatchGuard guard(w);
    // On an inactive object the component waits for UpdateActive to activate it.
    if (activeInHierarchy_) w->OnComponentActivated(ref);
  }
}

void Object::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
  // Erasing destroys the component at once, with no deactivation hook called from here; an unknown
  // pointer is ignored.
  if (it != components_.end()) components_.erase(it);
}

Component* Object::GetComponent(const ComponentType& type) const {
  for (auto& c : components_)
    if (type.isInstance(*c) && !c->IsDestroyed()) return c.get();
  return nullptr;
}

}  // namespace engine
