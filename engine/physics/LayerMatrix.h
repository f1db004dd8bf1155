#pragma once
// Which of the 32 layers collide with which. Symmetric; every pair collides until told otherwise.
// The same matrix decides whether a trigger sees a body.
#include <array>
#include <cstdint>

namespace engine {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerMatrix();

  // Layers outside 0..31 never collide and are never stored.
  void Set(int a, int b, bool collide);
  bool Collide(int a, int b) const;
  // Bit n set: layer a collides with layer n.
  std::uint32_t Row(int a) const;

  static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

 private:
  std::array<std::uint32_t, kLayerCount> rows_;
};

}  // namespace engine
