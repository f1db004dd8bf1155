/*
 * Owns the root objects of a scene and resolves slash-separated paths against them. Roots enter
 * and leave as unique_ptr, and entering also tells the subtree which scene it belongs to.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Object* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->Name() == name && !r->IsDestroyed()) return r.get();
  return nullptr;
}

Object* Scene::Find(std::string_view path) const {
  // "A/B/C" finds root "A" and passes "B/C" on to it; without a slash, npos makes substr take the
  // whole path.
  const auto slash = path.find('/');
  Object* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->Find(path.substr(slash + 1));
}

Object* Scene::AddRoot(std::unique_ptr<Object> root) {
  Object* raw = root.get();
  roots_.push_back(std::move(root));
  raw->SetSceneRecursive(this);
  // Rewrites the same values just to mark the subtree dirty, so matrices cached under an earlier
  // parent are recomputed.
  raw->GetTransform().SetLocal(raw->GetTransform().LocalPosition(), raw->GetTransform().LocalRotation(),
                               raw->GetTransform().LocalScale());
  return raw;
}

std::unique_ptr<Object> Scene::RemoveRoot(Object* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

}  // namespace engine
