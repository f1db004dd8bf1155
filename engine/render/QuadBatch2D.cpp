#include "engine/render/QuadBatch2D.h"

#include "engine/render/PackedColor.h"

namespace engine {
namespace {

bool SameClip(const std::optional<Rect2D>& a, const std::optional<Rect2D>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->min == b->min && a->max == b->max);
}

}  // namespace

void QuadBatch2D::Clear() {
  vertices_.clear();
  batches_.clear();
}

bool QuadBatch2D::Continues(const Quad2D& quad) const {
  return !batches_.empty() && batches_.back().texture == quad.texture && SameClip(batches_.back().clip, quad.clip);
}

void QuadBatch2D::Add(const Quad2D& quad) {
  if (quad.clip && (quad.clip->max.x <= quad.clip->min.x || quad.clip->max.y <= quad.clip->min.y)) return;
  if (!Continues(quad)) batches_.push_back({quad.texture, quad.clip, static_cast<std::uint32_t>(QuadCount()), 0});
  const std::uint32_t color = PackColor(quad.color);
  const glm::vec4& uv = quad.uv;
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({quad.corners[i], uvs[i], color});
  batches_.back().quadCount++;
}

}  // namespace engine
