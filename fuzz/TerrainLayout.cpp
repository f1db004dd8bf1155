// A layout picture's bytes, as the terrain loader reads a zone's PNG: decoded, then read into
// cells and a palette.
#include "game/mining/TerrainLayout.h"
#include "game/mining/MiningTerrain.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = (fuzz::WorkDir() / "layout.png").string();
  fuzz::WriteFile(path, fuzz::Text(data, size));
  Orvane::TerrainLayout layout;
  std::string error;
  if (!Orvane::MiningTerrain::ReadLayout(path, layout, error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  for (const Orvane::LayoutCell& cell : layout.Cells()) {
    if (cell.kind < 1 || cell.kind >= static_cast<int>(layout.Palette().size())) __builtin_trap();
    if (cell.column < 0 || cell.column >= layout.Width() - 1 || cell.row < 0 || cell.row >= layout.Height() - 1)
      __builtin_trap();
    (void)Orvane::TerrainLayout::BlockTypeName(cell.kind);
  }
  (void)layout.TranslucentEntries();
  return 0;
}
