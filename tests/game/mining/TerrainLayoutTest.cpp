/*
 * Draws small pictures pixel by pixel, has TerrainLayout read them, and checks the resulting cells
 * and palette or the error text. A picture of w x h pixels yields at most (w - 1) x (h - 1) cells,
 * since one column and one row are reserved. A cell's kind is the number of the palette entry its
 * colour matches, and pixels without a match produce no cell.
 */
#include "game/mining/TerrainLayout.h"

#include <gtest/gtest.h>

#include "game/mining/TerrainFixture.h"

using Orvane::LayoutCell;
using Orvane::TerrainLayout;
using terrain_test::Picture;

namespace {

TEST(TerrainLayout, AThreeByThreePictureHasTwoByTwoCellsAndTwoPaletteEntriesReadFromTheBottomUp) {
  Picture p(3, 3);
  p.Palette(1, terrain_test::kRed);
  p.Palette(2, terrain_test::kGreen);
  p.Set(0, 0, terrain_test::kGreen);  // bottom-left of the picture
  // The iron form of red must still find entry 1, so this one pixel gives both the kind and the
  // iron flag.
  p.Set(1, 1, terrain_test::Iron(terrain_test::kRed));
  TerrainLayout layout;
  std::string error;
  ASSERT_TRUE(layout.Read(p.image, error)) << error;
  ASSERT_EQ(layout.Palette().size(), 3u);  // the reserved entry 0 and two entries
  EXPECT_EQ(layout.Palette()[0], glm::u8vec4(0, 0, 0, 0));
  ASSERT_EQ(layout.Cells().size(), 2u);
  const LayoutCell& bottom = layout.Cells()[0];
  EXPECT_EQ(bottom.row, 0);
  EXPECT_EQ(bottom.column, 0);
  EXPECT_EQ(bottom.gridPositionX, 0);
  // With a height of 3, row 0 becomes 3 - 1 - 0 = 2 and row 1 becomes 1.
  EXPECT_EQ(bottom.gridPositionY, 2);  // grid rows count from the top, the reserved row being 0
  EXPECT_EQ(TerrainLayout::BlockTypeName(bottom.kind), "Block02");
  EXPECT_FALSE(bottom.iron);
  const LayoutCell& upper = layout.Cells()[1];
  EXPECT_EQ(upper.gridPositionY, 1);
  EXPECT_EQ(TerrainLayout::BlockTypeName(upper.kind), "Block01");
  EXPECT_TRUE(upper.iron);
}

TEST(TerrainLayout, PaletteEntryTwelveGivesBlock12AndTheFirstMatchingEntryWins) {
  Picture p(3, 14);
  // Entry k gets red 10 * k, so entry 12 holds 120; entry 13 starts at 130 until the next line
  // overwrites it.
  for (int k = 1; k <= 13; ++k) p.Palette(k, glm::u8vec4(10 * k, 0, 0, 255));
  p.Palette(13, glm::u8vec4(120, 0, 0, 255));  // the same colour as entry 12: never reached
  p.Set(0, 0, glm::u8vec4(120, 0, 0, 255));
  p.Set(1, 0, glm::u8vec4(1, 2, 3, 255));  // not in the palette: empty
  TerrainLayout layout;
  std::string error;
  ASSERT_TRUE(layout.Read(p.image, error));
  ASSERT_EQ(layout.Cells().size(), 1u);
  EXPECT_EQ(TerrainLayout::BlockTypeName(layout.Cells()[0].kind), "Block12");
  EXPECT_EQ(TerrainLayout::BlockTypeName(3), "Block03");
  EXPECT_EQ(TerrainLayout::BlockTypeName(123), "Block123");
}

TEST(TerrainLayout, TranslucentPaletteEntriesNeverMatchAndAreReported) {
  Picture p(3, 4);
  p.Palette(1, glm::u8vec4(200, 40, 40, 128));
  p.Palette(2, terrain_test::kBlue);
  // Same red, green and blue as entry 1 but fully opaque: it finds no entry, which leaves the blue
  // cell as the only one.
  p.Set(0, 0, glm::u8vec4(200, 40, 40, 255));
  p.Set(1, 0, terrain_test::kBlue);
  TerrainLayout layout;
  std::string error;
  ASSERT_TRUE(layout.Read(p.image, error));
  ASSERT_EQ(layout.Cells().size(), 1u);
  EXPECT_EQ(layout.Cells()[0].kind, 2);
  EXPECT_EQ(layout.TranslucentEntries(), (std::vector<int>{1}));
}

TEST(TerrainLayout, APictureWithoutRoomForACellIsRefused) {
  // One column, one row and nothing at all: each lacks a side of at least 2.
  for (auto [w, h] : {std::pair{1, 5}, {5, 1}, {0, 0}}) {
    Picture p(w, h);
    TerrainLayout layout;
    std::string error;
    EXPECT_FALSE(layout.Read(p.image, error)) << w << "x" << h;
    EXPECT_NE(error.find("2 x 2"), std::string::npos) << error;
  }
}

TEST(TerrainLayout, APictureLargerThanALayoutMayBeIsRefused) {
  // One side is a pixel too long while the other is the smallest accepted, so only the upper limit
  // can cause the refusal.
  for (auto [w, h] : {std::pair{TerrainLayout::kMaxSide + 1, 2}, {2, TerrainLayout::kMaxSide + 1}}) {
    Picture p(w, h);
    TerrainLayout layout;
    std::string error;
    EXPECT_FALSE(layout.Read(p.image, error)) << w << "x" << h;
    EXPECT_NE(error.find("at most 512 x 512 pixels"), std::string::npos) << error;
  }
  // The limit is inclusive: a picture of exactly kMaxSide on both sides is read.
  Picture largest(TerrainLayout::kMaxSide, TerrainLayout::kMaxSide);
  TerrainLayout layout;
  std::string error;
  EXPECT_TRUE(layout.Read(largest.image, error)) << error;
}

}  // namespace
