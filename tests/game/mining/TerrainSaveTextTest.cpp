#include "game/mining/TerrainSaveText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>

using Orvane::SavedCell;
using Orvane::TerrainSaveText;

namespace {

std::string Entry(float state, int x = 3, int y = 5, int iron = 2, int gold = 0) {
  std::string text;
  TerrainSaveText::AppendEntry(text, x, y, state, iron, gold);
  return text;
}

TEST(TerrainSaveText, StatesAreWrittenInTheGeneralFormWithSevenDigitsWhateverTheLocale) {
  // A locale with a decimal comma, where the machine has one, must not leak into the save.
  const char* comma[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
  std::string previous = std::setlocale(LC_ALL, nullptr);
  for (const char* name : comma)
    if (std::setlocale(LC_ALL, name)) break;
  EXPECT_EQ(Entry(0.4f), "(3;5;0.4;2;0)");
  EXPECT_EQ(Entry(1.0f), "(3;5;1;2;0)");
  EXPECT_EQ(Entry(0.0f), "(3;5;0;2;0)");
  EXPECT_EQ(Entry(1.0f / 3.0f), "(3;5;0.3333333;2;0)");
  EXPECT_EQ(Entry(0.125f, 0, 12, 0, 7), "(0;12;0.125;0;7)");
  std::setlocale(LC_ALL, previous.c_str());
}

// What a cell reads as, or nothing when the text has no entry for it.
struct Case {
  const char* text;
  std::optional<SavedCell> cell;  // for grid (1, 2)
  int damaged;
};

TEST(TerrainSaveText, DamagedTextsAreReadAsFarAsTheyGo) {
  const Case cases[] = {
      {"(1;2;0.5;3;0)", SavedCell{0.5f, 3, 0}, 0},
      {"(0;0;1;0;0)(1;2;0.25;1;4)(2;2;1;0;0)", SavedCell{0.25f, 1, 4}, 0},
      {"(1;2;0.5;3;0)(1;2;1;9;9)", SavedCell{0.5f, 3, 0}, 0},  // the first entry of a cell wins
      {"", std::nullopt, 0},
      {"(1;2;abc;3;0)", SavedCell{1.0f, 3, 0}, 1},                 // a state that is no number counts as intact
      {"(1;2;0.5;x;2)", SavedCell{0.5f, 0, 2}, 1},                 // a bad ore count counts as 0
      {"(1;2;0.5;2.5;1)", SavedCell{0.5f, 0, 1}, 1},               // so does one that is not whole
      {"(1;2;0.5)", SavedCell{0.5f, 0, 0}, 1},                     // missing fields keep their defaults
      {"(1;2;0.5;3;0", SavedCell{0.5f, 3, 0}, 1},                  // cut off at the end of the text
      {"(1;2;0.5;3(0;0;1;0;0)", SavedCell{0.5f, 3, 0}, 1},         // a stray parenthesis ends the entry
      {"(1;2;0.5;3;0;7)", SavedCell{0.5f, 3, 0}, 1},               // an extra field is ignored
      {"(x;2;0.5;3;0)(1;2;0.75;1;1)", SavedCell{0.75f, 1, 1}, 1},  // no grid position: dropped
      {"(1;2;7;1;1)", SavedCell{1.0f, 1, 1}, 1},                   // states stay within 0 ... 1
      {"(1;2;-1;-3;0)", SavedCell{0.0f, 0, 0}, 1},
      {"(1;2;nan;1;1)", SavedCell{1.0f, 1, 1}, 1},
      {")(;;)((1;2;0.5;3;0))", SavedCell{0.5f, 3, 0}, 2},
      {"(999;2;1;1;1)(1;2;0;0;0)", SavedCell{0.0f, 0, 0}, 0},  // outside the grid: ignored
  };
  for (const Case& c : cases) {
    TerrainSaveText save;
    save.Parse(c.text, 4, 4);
    const SavedCell* cell = save.Find(1, 2);
    ASSERT_EQ(cell != nullptr, c.cell.has_value()) << c.text;
    if (cell) {
      EXPECT_FLOAT_EQ(cell->state, c.cell->state) << c.text;
      EXPECT_EQ(cell->ironOres, c.cell->ironOres) << c.text;
      EXPECT_EQ(cell->goldOres, c.cell->goldOres) << c.text;
    }
    EXPECT_EQ(save.DamagedEntries(), c.damaged) << c.text;
    EXPECT_EQ(save.FirstDamage().empty(), c.damaged == 0) << c.text;
  }
}

TEST(TerrainSaveText, WrittenTextReadsBackCellForCell) {
  std::string text;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) TerrainSaveText::AppendEntry(text, x, y, (x + y) / 10.0f, x, y);
  TerrainSaveText save;
  save.Parse(text, 5, 6);
  EXPECT_EQ(save.DamagedEntries(), 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) {
      const SavedCell* cell = save.Find(x, y);
      ASSERT_NE(cell, nullptr);
      EXPECT_FLOAT_EQ(cell->state, (x + y) / 10.0f);
      EXPECT_EQ(cell->ironOres, x);
      EXPECT_EQ(cell->goldOres, y);
    }
  EXPECT_EQ(save.Find(5, 0), nullptr);
  EXPECT_EQ(save.Find(-1, 0), nullptr);
}

}  // namespace
