/*
 * Keeps one 32-bit mask per layer and writes each change to both rows, so Collide needs to test
 * only one bit.
 */
#include "engine/physics/LayerMatrix.h"

namespace engine {

LayerMatrix::LayerMatrix() { rows_.fill(~0u); }

void LayerMatrix::Set(int a, int b, bool collide) {
  if (!IsLayer(a) || !IsLayer(b)) return;
  // Set(3, 5, false) clears bit 5 of row 3 and bit 3 of row 5.
  const std::uint32_t bitA = 1u << a;
  const std::uint32_t bitB = 1u << b;
  if (collide) {
    rows_[a] |= bitB;
    rows_[b] |= bitA;
  } else {
    rows_[a] &= ~bitB;
    rows_[b] &= ~bitA;
  }
}

bool LayerMatrix::Collide(int a, int b) const {
  if (!IsLayer(a) || !IsLayer(b)) return false;
  return (rows_[a] >> b) & 1u;
}

std::uint32_t LayerMatrix::Row(int a) const { return IsLayer(a) ? rows_[a] : 0u; }

}  // namespace engine
