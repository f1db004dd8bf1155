#pragma once
// Copying reflected fields between two components of the same type, and remapping references
// inside a copied tree so that they point into the copy.
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class Component;
class Object;

// Pairs of (original, copy) for every object and component of a copied tree, sorted by original.
class RefRemap {
 public:
  void Add(const Trackable* from, Trackable* to) { pairs_.push_back({from, to}); }
  void Seal();
  Trackable* Find(const Trackable* from) const;
  void Apply(Component& component) const;
  void Clear() { pairs_.clear(); }

 private:
  struct Pair {
    const Trackable* from;
    Trackable* to;
  };
  std::vector<Pair> pairs_;
};

}  // namespace engine
