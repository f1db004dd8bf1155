#pragma once
// Collects mesh submissions and groups them into instanced draws. A group is one mesh with one
// draw class: materials that differ only in colour share a class (see RenderResources), and each
// instance carries its own colour, so blocks of many tints are still one draw. Pure CPU; the
// renderer uploads Matrices() once and draws Groups() from it.
//
// Matrices() are the instances' model matrices with their bottom row, which is (0, 0, 0, 1) for
// every model transform, replaced by the instance colour (linear rgb, alpha): the mesh shaders
// read the colour from there and put the row back.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/RenderHandle.h"

namespace engine {

struct InstanceGroup {
  MeshId mesh;
  MaterialId material;      // the first submitted material of the group: its class's state
  std::uint32_t first = 0;  // index of the group's first matrix in Matrices()
  std::uint32_t count = 0;
};

class InstanceBatcher {
 public:
  void Clear();
  // With no class the material is its own class, and the colour white.
  void Add(MeshId mesh, MaterialId material, const glm::mat4& model) {
    Add(mesh, material, material.index, model, glm::vec4(1.0f));
  }
  void Add(MeshId mesh, MaterialId material, std::uint32_t drawClass, const glm::mat4& model, const glm::vec4& color);
  bool Empty() const { return sources_.empty(); }
  std::size_t Size() const { return sources_.size(); }

  // One group per mesh and class, ordered by class then mesh to save state changes.
  void BuildByPair();
  // Far to near from `eye` (for blending); neighbours with the same mesh and class share a group.
  void BuildBackToFront(const glm::vec3& eye);

  const std::vector<InstanceGroup>& Groups() const { return groups_; }
  const std::vector<glm::mat4>& Matrices() const { return matrices_; }

 private:
  struct Source {
    MeshId mesh;
    MaterialId material;
    std::uint32_t drawClass;
    glm::mat4 model;  // bottom row already holds the colour
  };
  struct Item {
    std::uint64_t key;
    float depth;
    std::uint32_t source;
  };
  static std::uint64_t PairKey(const Source& s) {
    return (static_cast<std::uint64_t>(s.drawClass) << 32) | s.mesh.index;
  }
  void Emit();

  std::vector<Source> sources_;
  std::vector<Item> items_;
  std::vector<InstanceGroup> groups_;
  std::vector<glm::mat4> matrices_;
};

}  // namespace engine
