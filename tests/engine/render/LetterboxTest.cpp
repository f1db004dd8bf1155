#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::LetterboxPortrait;

TEST(Letterbox, PortraitAndSquareWindowsAreUsedWholeAndLandscapeOnesGetACentredColumn) {
  struct Case {
    glm::ivec2 drawable, origin, size;
  };
  const Case cases[] = {
      {{540, 960}, {0, 0}, {540, 960}},       // the phone's own shape
      {{600, 600}, {0, 0}, {600, 600}},       // square: no bars
      {{1920, 1080}, {656, 0}, {608, 1080}},  // landscape: 1080 × 9/16 = 607.5, centred
      {{961, 540}, {328, 0}, {304, 540}},     // 540 × 9/16 = 303.75; odd widths round down on the left
      {{0, 0}, {0, 0}, {1, 1}},               // a minimised window never gives an empty view
  };
  for (const Case& c : cases) {
    const engine::ViewRect r = LetterboxPortrait(c.drawable);
    EXPECT_EQ(r.origin, c.origin) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_EQ(r.size, c.size) << c.drawable.x << "x" << c.drawable.y;
  }
}

TEST(Letterbox, TheBottomLeftCornerIsTheTopLeftCornerCountedFromBelow) {
  const engine::ViewRect r{{100, 20}, {300, 500}};
  EXPECT_EQ(r.BottomLeftIn({800, 600}), glm::ivec2(100, 80));
}

}  // namespace
