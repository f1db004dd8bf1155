#pragma once
// A named list of root objects. It keeps count of the objects in its hierarchy that are not
// destroyed, so the world's live-object count costs nothing however many objects there are.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1) : name_(std::move(name)), buildIndex_(buildIndex) {}
  // The roots go while the count they take themselves off is still there.
  ~Scene() { roots_.clear(); }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }

  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
  Object* FindRoot(std::string_view name) const;
  // "Root/Child/Grandchild" from this scene's roots.
  Object* Find(std::string_view path) const;

  // Engine internals.
  Object* AddRoot(std::unique_ptr<Object> root);
  std::unique_ptr<Object> RemoveRoot(Object* root);
  void SetLoaded(bool loaded) { loaded_ = loaded; }
  // Objects not destroyed whose scene this is: the roots and everything below them.
  std::size_t ObjectCount() const { return objectCount_; }
  // Object calls these as it joins or leaves the scene, and when it is destroyed.
  void CountObjectIn() { ++objectCount_; }
  void CountObjectOut() { --objectCount_; }

 private:
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::size_t objectCount_ = 0;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
