/*
 * Appends each quad as four vertices and extends the last batch when its clip and textures allow,
 * else opens another. Only the last batch is ever tried, so a texture held by an earlier one does
 * not pull a quad out of submission order.
 */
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

int QuadBatch2D::SlotInLast(const Quad2D& quad) {
  if (batches_.empty() || !SameClip(batches_.back().clip, quad.clip)) return -1;
  if (!quad.texture) return Batch2D::kNoTexture;
  auto& textures = batches_.back().textures;
  for (int i = 0; i < Batch2D::kTextures; ++i) {
    if (textures[i] == quad.texture) return i;
    // Slots fill from 0 and stay filled, so the first empty one proves the texture is not in this
    // batch.
    if (!textures[i]) {
      textures[i] = quad.texture;
      return i;
    }
  }
  return -1;
}

void QuadBatch2D::Add(const Quad2D& quad) {
  if (quad.clip && (quad.clip->max.x <= quad.clip->min.x || quad.clip->max.y <= quad.clip->min.y)) return;
  int slot = SlotInLast(quad);
  if (slot < 0) {
    // QuadCount() is read before the vertices go in: with 12 stored, the batch starts at quad 3.
    Batch2D& batch = batches_.emplace_back(Batch2D{{}, quad.clip, static_cast<std::uint32_t>(QuadCount()), 0});
    batch.textures[0] = quad.texture;
    slot = quad.texture ? 0 : Batch2D::kNoTexture;
  }
  const std::uint32_t color = PackColor(quad.color);
  const glm::vec4& uv = quad.uv;
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({quad.corners[i], uvs[i], color, static_cast<std::uint8_t>(slot)});
  batches_.back().quadCount++;
}

}  // namespace engine
