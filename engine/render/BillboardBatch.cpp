/*
 * Add queues billboards and Build turns them into four vertices each plus texture runs. The queue
 * survives Build, so another view can be built from the same items until Clear.
 */
#include "engine/render/BillboardBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PackedColor.h"

namespace engine {

void BillboardBatch::Clear() {
  items_.clear();
  vertices_.clear();
  runs_.clear();
}

void BillboardBatch::Add(const glm::vec3& position, const glm::vec2& size, float rotation, const glm::vec4& color,
                         TextureId texture) {
  items_.push_back({position, size, rotation, PackColor(color), texture, 0.0f});
}

void BillboardBatch::Build(const glm::mat4& view) {
  vertices_.clear();
  runs_.clear();
  // Rows of the view matrix are the camera's axes in world space.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  for (Item& item : items_) item.depth = (view * glm::vec4(item.position, 1.0f)).z;  // more negative is further
  // Ascending z puts -10 before -2, so far quads come first. Stable sorting keeps equal depths in
  // their existing order.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  for (const Item& item : items_) {
    // Only neighbours in depth order share a run: textures A, B, A give three runs, since joining
    // the A quads would break the blending order.
    if (runs_.empty() || runs_.back().texture != item.texture)
      runs_.push_back({item.texture, static_cast<std::uint32_t>(vertices_.size() / 4), 0});
    const float c = std::cos(item.rotation), s = std::sin(item.rotation);
    // Half the width along the rotated right axis; at a quarter turn this points along the
    // camera's up.
    const glm::vec3 x = (right * c + up * s) * (item.size.x * 0.5f);
    const glm::vec3 y = (up * c - right * s) * (item.size.y * 0.5f);
    const glm::vec3& p = item.position;
    // Corners go top left, top right, bottom right, bottom left, with v = 0 at the top.
    vertices_.push_back({p - x + y, {0, 0}, item.color});
    vertices_.push_back({p + x + y, {1, 0}, item.color});
    vertices_.push_back({p + x - y, {1, 1}, item.color});
    vertices_.push_back({p - x - y, {0, 1}, item.color});
    runs_.back().quadCount++;
  }
}

}  // namespace engine
