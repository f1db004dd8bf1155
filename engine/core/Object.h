#pragma once
// A scene object: name, tag, layer, an active-self flag, a parent and ordered children, a
// Transform and components. It is active in the hierarchy when it and every ancestor are active
// and it lives in a loaded scene (template trees never are).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class Object : public Trackable {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs OnDisable below (and stops routines, removes colliders) or Awake/OnEnable.
  void SetActive(bool active);

  Object* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Object* GetChild(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  int SiblingIndex() const;
  // Moves this object to the front of its parent's children, so the UI draws it behind its
  // siblings. A scene root keeps its place.
  void SetAsFirstSibling();
  // "A/B/C": a child named A, its child B, its child C. Empty path gives this object.
  Object* Find(std::string_view path) const;
  // Moves under parent (nullptr: the scene's roots). worldPositionStays keeps the world placement.
  void SetParent(Object* parent, bool worldPositionStays = true);
  bool IsChildOf(const Object& ancestor) const;

  Scene* GetScene() const { return scene_; }
  World* GetWorld() const;
  bool IsTemplate() const { return scene_ == nullptr; }

  template <class T>
  T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    Attach(std::move(c), ComponentTypeFor<T>());
    return raw;
  }
  Component* AddComponent(const ComponentType& type);
  Component* AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  Component* GetComponent(const ComponentType& type) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Engine internals: tree surgery used by scenes, templates and destruction.
  std::unique_ptr<Object> DetachChild(Object* child);
  // Takes a parentless object as the last child. worldPositionStays keeps where it stood alone
  // (position, rotation, scale as far as the new parent's scale allows); otherwise its local
  // values stay and it moves with the parent.
  Object* AddChild(std::unique_ptr<Object> child, bool worldPositionStays = false);
  void RemoveComponent(Component* c);
  void SetSceneRecursive(Scene* scene);
  void RefreshActiveInHierarchy();  // after a parent change or scene change
  void MarkDestroyed();             // Refs read null from now on, for the whole subtree
  bool DestroyRequested() const { return destroyRequested_; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }

 private:
  template <class T>
  static const ComponentType& ComponentTypeFor();
  void Attach(std::unique_ptr<Component> c, const ComponentType& type);
  void UpdateActive(bool parentActive);
  // Sets the local values that give this world placement under the current parent.
  void PlaceInWorld(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

  // What a walk of the hierarchy reads (switching a tree on or off, marking its transforms dirty)
  // sits together, ahead of the transform's values, so each object it passes costs few cache lines.
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && scene_) return;
  GetComponents<T>(out);
  for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine

#include "engine/core/ComponentRegistry.h"

namespace engine {
template <class T>
const ComponentType& Object::ComponentTypeFor() {
  // Types added from code need not be registered for content; they get a private descriptor.
  if (const ComponentType* t = ComponentRegistry::Find(T::kTypeName)) return *t;
  static const ComponentType& local = ComponentRegistry::Register<T>();
  return local;
}
}  // namespace engine
