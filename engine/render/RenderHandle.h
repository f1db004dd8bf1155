#pragma once
// Handles to renderer resources. A default (zero) handle is null; a handle whose resource was
// destroyed is stale and the renderer ignores it, even after its slot is reused.
#include <compare>
#include <cstdint>

namespace engine {

template <class Tag>
struct RenderHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 only for the null handle

  bool IsNull() const { return generation == 0; }
  explicit operator bool() const { return !IsNull(); }
  auto operator<=>(const RenderHandle&) const = default;
};

using MeshId = RenderHandle<struct MeshTag>;
using TextureId = RenderHandle<struct TextureTag>;  // null draws as plain white
using MaterialId = RenderHandle<struct MaterialTag>;

}  // namespace engine
