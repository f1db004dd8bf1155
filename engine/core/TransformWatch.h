#pragma once
// The transforms a system mirrors (the physics bodies that follow their objects) tell that system
// when they change, so each step it visits what moved instead of everything it mirrors. A watched
// transform adds its watch id to the list the first time it changes after the list was taken: a
// change of its own, one of an ancestor (which moves it in the world), or a change of its
// object's layer. Ids are the watcher's own (its slot for the transform); an id may name a slot
// the watcher has reused since, so the watcher checks what it finds there.
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class TransformWatch {
 public:
  // Moves the ids of the transforms changed since the last call into out (replacing what it held)
  // and starts a new list.
  void Take(std::vector<std::uint32_t>& out);

  // Watches t under id, or stops watching it (nullptr). A transform has at most one watch.
  static void Watch(Transform& t, TransformWatch* watch, std::uint32_t id);
  // Gives a watched transform another id; a change already listed under its old id is listed
  // under the new one too, so a watcher that retires the old id misses nothing.
  void Rename(Transform& t, std::uint32_t id);

 private:
  friend class Transform;
  void Changed(Transform& t);

  std::vector<std::uint32_t> changed_;
  std::uint32_t round_ = 1;  // bumped by Take: a transform listed in an older round lists itself again
};

}  // namespace engine
