/*
 * Declares the owner of a set of root objects, which are reached by name or path and handed in and
 * out by unique_ptr.
 */
#pragma once
// A named list of root objects.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }

  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
  Object* FindRoot(std::string_view name) const;
  // "Root/Child/Grandchild" from this scene's roots.
  Object* Find(std::string_view path) const;

  // Engine internals.
  Object* AddRoot(std::unique_ptr<Object> root);
  // Gives ownership to the caller, or null if the object is not a root here; dropping the result
  // deletes the object.
  std::unique_ptr<Object> RemoveRoot(Object* root);
  void SetLoaded(bool loaded) { loaded_ = loaded; }

 private:
  std::string name_;
  // Stays -1 for a scene that was not loaded from the build list.
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
