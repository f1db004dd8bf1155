#pragma once
// Collects mesh submissions and groups equal mesh + material pairs, so each pair is one
// instanced draw. Pure CPU; the renderer uploads Matrices() once and draws Groups() from it.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/RenderHandle.h"

namespace engine {

struct InstanceGroup {
  MeshId mesh;
  MaterialId material;
  std::uint32_t first = 0;  // index of the group's first matrix in Matrices()
  std::uint32_t count = 0;
};

class InstanceBatcher {
 public:
  void Clear();
  void Add(MeshId mesh, MaterialId material, const glm::mat4& model);
  bool Empty() const { return sources_.empty(); }
  std::size_t Size() const { return sources_.size(); }

  // One group per pair, ordered by material then mesh to save state changes.
  void BuildByPair();
  // Far to near from `eye` (for blending); neighbours with the same pair share a group.
  void BuildBackToFront(const glm::vec3& eye);

  const std::vector<InstanceGroup>& Groups() const { return groups_; }
  const std::vector<glm::mat4>& Matrices() const { return matrices_; }

 private:
  struct Source {
    MeshId mesh;
    MaterialId material;
    glm::mat4 model;
  };
  struct Item {
    std::uint64_t key;
    float depth;
    std::uint32_t source;
  };
  static std::uint64_t PairKey(const Source& s) {
    return (static_cast<std::uint64_t>(s.material.index) << 32) | s.mesh.index;
  }
  void Emit();

  std::vector<Source> sources_;
  std::vector<Item> items_;
  std::vector<InstanceGroup> groups_;
  std::vector<glm::mat4> matrices_;
};

}  // namespace engine
