// A terrain's saved text, as the terrain reads it back from the store. The first two bytes give
// the grid's columns and rows (a layout picture's size less its reserved row and column).
#include "game/mining/TerrainSaveText.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int columns = data[0] % 40;
  const int rows = data[1] % 40;
  Orvane::TerrainSaveText save;
  save.Parse(fuzz::Text(data + 2, size - 2), columns, rows);
  for (int y = -1; y <= rows; ++y)
    for (int x = -1; x <= columns; ++x)
      if (const Orvane::SavedCell* cell = save.Find(x, y)) {
        if (x < 0 || y < 0 || x >= columns || y >= rows) __builtin_trap();  // outside the grid
        // What the terrain builds from: a fraction of hit points and ore counts it can spawn.
        if (!(cell->state >= 0.0f && cell->state <= 1.0f) || cell->ironOres < 0 || cell->goldOres < 0) __builtin_trap();
      }
  if ((save.DamagedEntries() == 0) != save.FirstDamage().empty()) __builtin_trap();
  return 0;
}
