#pragma once
// The saved text of a terrain: one entry "(x;y;state;iron;gold)" per cell, concatenated with
// nothing between entries, for example "(3;5;0.4;2;0)(4;5;1;0;0)". The state is written in the
// general form with up to 7 significant digits and a full stop whatever the device's locale
// ("0.4", "1", "0"), so a save moves between devices unchanged.
//
// Reading parses the text once into a table by grid position. For well-formed text the first
// entry of a cell wins. A damaged entry is read as far as it goes: a state that is not a number
// counts as intact (1), an ore count that is not a whole number counts as 0, missing fields keep
// those defaults, an entry cut short by the next "(" or the end of the text ends there. An entry
// whose grid position cannot be read is dropped. Every damaged entry is counted, never fatal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

struct SavedCell {
  float state = 1.0f;  // fraction of hit points left
  int ironOres = 0;
  int goldOres = 0;
};

class TerrainSaveText {
 public:
  static void AppendEntry(std::string& text, int gridX, int gridY, float state, int iron, int gold);

  // Reads `text` for a grid of columns x rows; entries outside it are ignored.
  void Parse(std::string_view text, int columns, int rows);
  // The entry of a cell, or null when the text has none.
  const SavedCell* Find(int gridX, int gridY) const;
  int DamagedEntries() const { return damaged_; }
  // The first damaged entry, quoted for a warning; empty when none.
  const std::string& FirstDamage() const { return firstDamage_; }

 private:
  void ReadEntry(std::string_view entry, bool closed);
  void NoteDamage(std::string_view entry);

  int columns_ = 0;
  int rows_ = 0;
  std::vector<SavedCell> cells_;
  std::vector<std::uint8_t> present_;
  int damaged_ = 0;
  std::string firstDamage_;
};

}  // namespace Orvane
