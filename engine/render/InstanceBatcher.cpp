/*
 * Turns recorded submissions into runs of equal mesh and class. Either build sorts small items
 * that index sources_, then Emit copies matrices out in that order. Sources survive a build, so
 * without Clear old instances are emitted again.
 */
#include "engine/render/InstanceBatcher.h"

#include <algorithm>

namespace engine {

void InstanceBatcher::Clear() {
  sources_.clear();
  items_.clear();
  groups_.clear();
  matrices_.clear();
}

void InstanceBatcher::Add(MeshId mesh, MaterialId material, std::uint32_t drawClass, const glm::mat4& model,
                          const glm::vec4& color) {
  Source& s = sources_.emplace_back(Source{mesh, material, drawClass, model});
  // glm indexes column first, so this walks the bottom row: red lands in column 0, alpha in column
  // 3.
  for (int column = 0; column < 4; ++column) s.model[column][3] = color[column];
}

void InstanceBatcher::BuildByPair() {
  items_.clear();
  for (std::uint32_t i = 0; i < sources_.size(); ++i) items_.push_back({PairKey(sources_[i]), 0.0f, i});
  // Submission order breaks ties, so a frame draws the same way every time.
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.source < b.source; });
  Emit();
}

void InstanceBatcher::BuildBackToFront(const glm::vec3& eye) {
  items_.clear();
  for (std::uint32_t i = 0; i < sources_.size(); ++i) {
    // Squared distance sorts the same without a root: 3 and 4 units away give 9 and 16.
    const glm::vec3 d = glm::vec3(sources_[i].model[3]) - eye;
    items_.push_back({PairKey(sources_[i]), glm::dot(d, d), i});
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  Emit();
}

void InstanceBatcher::Emit() {
  groups_.clear();
  matrices_.clear();
  matrices_.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Source& s = sources_[items_[i].source];
    // Only neighbours are compared: sorted keys A A B give groups at 0 and 2, while A B A gives
    // three.
    if (i == 0 || items_[i].key != items_[i - 1].key)
      groups_.push_back({s.mesh, s.material, static_cast<std::uint32_t>(matrices_.size()), 0});
    matrices_.push_back(s.model);
    groups_.back().count++;
  }
}

}  // namespace engine
