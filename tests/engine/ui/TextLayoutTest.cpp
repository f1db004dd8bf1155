/*
 * Lays out rich text with a real font and checks where lines, glyphs and sprites land, by default
 * in a box of 400 by 200 at font size 40. Text goes through RichText::Parse into runs, and
 * TextLayout::Build turns runs and settings into positioned quads, with y growing downwards. Many
 * expected positions come from the font's own metrics, which are given for size 1 and multiplied
 * by 40, because the system font is not a fixed one. That font is shared by the whole suite, while
 * settings, runs and layout are new for each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = new Font(*Font::Load(engine::Font::SystemUiFont())); }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }

  // The reference is to layout_, which the next Lay or Width call rebuilds, so read or copy what
  // is needed before calling either again. The parsed runs stay in runs_ until then.
  const TextLayout& Lay(std::string_view rich) {
    runs_ = RichText::Parse(rich);
    layout_.Build(*font_, runs_, settings_);
    return layout_;
  }
  // Switches wrapping off so the box cannot split the text, then puts the settings back. It
  // measures through Lay, so it also replaces the current layout.
  float Width(std::string_view rich) {
    TextLayoutSettings saved = settings_;
    settings_.wrap = false;
    float width = Lay(rich).Size().x;
    settings_ = saved;
    return width;
  }
  const FontFace& Regular() const { return font_->Face(FontStyle::Regular); }
  const FontFace& Bold() const { return font_->Face(FontStyle::Bold); }

  static TextLayoutSettings Settings() {
    TextLayoutSettings s;
    s.boxSize = {400.0f, 200.0f};
    s.fontSize = 40.0f;
    return s;
  }

  static Font* font_;
  TextLayoutSettings settings_ = Settings();
  std::vector<TextRun> runs_;
  TextLayout layout_;
};
Font* TextLayoutTest::font_ = nullptr;

TEST_F(TextLayoutTest, AlignmentPlacesTheLineAgainstTheChosenEdgeOrCentre) {
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float lineX;  // left edge, centre or right edge of the line, matching h
    float lineY;  // top edge, centre or bottom edge, matching v
  };
  const Case cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
      {HorizontalAlign::Center, VerticalAlign::Top, 200, 0},
      {HorizontalAlign::Right, VerticalAlign::Top, 400, 0},
      {HorizontalAlign::Left, VerticalAlign::Middle, 0, 100},
      {HorizontalAlign::Center, VerticalAlign::Middle, 200, 100},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 400, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h " << static_cast<int>(c.h) << " v " << static_cast<int>(c.v));
    settings_.horizontal = c.h;
    settings_.vertical = c.v;
    const TextLayout& layout = Lay("Hello there");
    ASSERT_EQ(layout.Lines().size(), 1u);
    const TextLine& line = layout.Lines()[0];
    float factorX = static_cast<float>(c.h) / 2.0f, factorY = static_cast<float>(c.v) / 2.0f;
    EXPECT_NEAR(line.min.x + (line.max.x - line.min.x) * factorX, c.lineX, 1e-3f);
    EXPECT_NEAR(line.min.y + (line.max.y - line.min.y) * factorY, c.lineY, 1e-3f);
    // The ink follows the line: its horizontal centre sits within a few pixels of the line's.
    float inkLeft = layout.Glyphs().front().min.x, inkRight = layout.Glyphs().back().max.x;
    EXPECT_NEAR((inkLeft + inkRight) / 2.0f, (line.min.x + line.max.x) / 2.0f, 3.0f);
    EXPECT_GT(line.baseline, line.min.y);
    EXPECT_LT(line.baseline, line.max.y);
  }
}

TEST_F(TextLayoutTest, WrappingBreaksAtTheLastSpaceThatFits) {
  // Room for the first letter of "ccc" too, so the overflow happens inside that word.
  settings_.boxSize.x = Width("aaa bbb c") + 0.5f;
  // The break goes back to the blank before "ccc" and moves the whole word down. Six glyphs stay
  // on the first line because blanks draw none.
  const TextLayout& layout = Lay("aaa bbb ccc");
  ASSERT_EQ(layout.Lines().size(), 2u);
  EXPECT_EQ(layout.Lines()[0].glyphCount, 6u);
  EXPECT_EQ(layout.Lines()[1].glyphCount, 3u);
  // The second line starts with "ccc" at the left edge, not with the space before it.
  EXPECT_NEAR(layout.Lines()[1].min.x, 0.0f, 1e-4f);
  EXPECT_NEAR(layout.Lines()[1].max.x, Width("ccc"), 1e-3f);
}

TEST_F(TextLayoutTest, WrappedLinesStayWithinTheBox) {
  const std::string_view texts[] = {
      "The quick brown fox jumps over the lazy dog and keeps running far away",
      "Incomprehensibilities",  // one word wider than the box breaks inside the word
      "a  b   c    dddddddddddddddd e",
  };
  settings_.boxSize.x = 150.0f;
  // Centring makes an overlong line stick out on both sides, so the check of the left edge can
  // fail too.
  settings_.horizontal = HorizontalAlign::Center;
  for (std::string_view text : texts) {
    SCOPED_TRACE(text);
    const TextLayout& layout = Lay(text);
    EXPECT_GT(layout.Lines().size(), 1u);
    EXPECT_LE(layout.Size().x, 150.0f + 1e-3f);
    std::size_t glyphs = 0;
    for (const TextLine& line : layout.Lines()) {
      EXPECT_GE(line.min.x, -1e-3f);
      EXPECT_LE(line.max.x, 150.0f + 1e-3f);
      glyphs += line.glyphCount;
    }
    // Blanks make no glyphs, so the expected number is that of the non-blank characters. Checking
    // the sum of the line counts as well as the flat list catches a glyph that was placed but
    // belongs to no line.
    std::size_t letters =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
    EXPECT_EQ(glyphs, letters);  // no letter lost or doubled at a break
    EXPECT_EQ(layout.Glyphs().size(), letters);
  }
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyNewlinesBreak) {
  settings_.boxSize.x = 50.0f;
  settings_.wrap = false;
  const TextLayout& layout = Lay("one long line\nsecond\n\nfourth");
  ASSERT_EQ(layout.Lines().size(), 4u);
  EXPECT_GT(layout.Size().x, 50.0f);
  // The empty line between the two newlines has no glyphs but keeps its height, which is why the
  // fourth baseline lies three line heights below the first.
  EXPECT_EQ(layout.Lines()[2].glyphCount, 0u);
  float lineHeight = Regular().LineHeight() * 40.0f;
  EXPECT_NEAR(layout.Lines()[3].baseline - layout.Lines()[0].baseline, 3.0f * lineHeight, 1e-3f);
  EXPECT_NEAR(layout.Size().y, 4.0f * lineHeight, 1e-3f);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
  settings_.lineSpacing = 1.5f;
  settings_.vertical = VerticalAlign::Bottom;
  const TextLayout& layout = Lay("a\nb");
  float lineHeight = Regular().LineHeight() * 40.0f;
  EXPECT_NEAR(layout.Lines()[1].baseline - layout.Lines()[0].baseline, 1.5f * lineHeight, 1e-3f);
  // One full line height plus a step of 1.5 makes 2.5, not 3: the spacing applies between lines
  // and adds nothing under the last one, so bottom alignment still reaches 200.
  EXPECT_NEAR(layout.Size().y, 2.5f * lineHeight, 1e-3f);
  EXPECT_NEAR(layout.Lines()[1].max.y, 200.0f, 1e-3f);
}

TEST_F(TextLayoutTest, SpriteTagBecomesAQuadInLineWithTheText) {
  settings_.spriteAspect = [](std::string_view name) { return name == "flag" ? 1.5f : 1.0f; };
  const TextLayout& layout = Lay("x<sprite name=\"coin\">y<sprite=flag>");
  ASSERT_EQ(layout.Sprites().size(), 2u);
  const SpriteQuad& coin = layout.Sprites()[0];
  const SpriteQuad& flag = layout.Sprites()[1];
  float baseline = layout.Lines()[0].baseline;
  // Descent is negative below the baseline, so subtracting it adds. A sprite takes this height
  // rather than the line height, and its width is the height times the aspect.
  float textHeight = (Regular().Ascent() - Regular().Descent()) * 40.0f;
  EXPECT_EQ(coin.name, "coin");
  EXPECT_NEAR(coin.min.x, Regular().Find(U'x').advance * 40.0f, 1e-3f);
  EXPECT_NEAR(coin.min.y, baseline - Regular().Ascent() * 40.0f, 1e-3f);
  EXPECT_NEAR(coin.max.y - coin.min.y, textHeight, 1e-3f);
  EXPECT_NEAR(coin.max.x - coin.min.x, textHeight, 1e-3f);
  // The 'y' after the sprite starts where the sprite ends.
  ASSERT_EQ(layout.Glyphs().size(), 2u);
  // A glyph's quad starts at the pen position plus the glyph's own offset, so that offset is added
  // to the sprite's right edge.
  EXPECT_NEAR(layout.Glyphs()[1].min.x, coin.max.x + Regular().Find(U'y').offsetMin.x * 40.0f, 1e-3f);
  EXPECT_EQ(flag.name, "flag");
  EXPECT_NEAR(flag.max.x - flag.min.x, 1.5f * textHeight, 1e-3f);
  EXPECT_NEAR(layout.Size().x, flag.max.x, 1e-3f);
}

TEST_F(TextLayoutTest, BoldTextUsesTheBoldFace) {
  const TextLayout& layout = Lay("<b>m</b>m");
  ASSERT_EQ(layout.Glyphs().size(), 2u);
  EXPECT_EQ(layout.Glyphs()[0].uvMin, Bold().Find(U'm').uvMin);
  EXPECT_EQ(layout.Glyphs()[1].uvMin, Regular().Find(U'm').uvMin);
  EXPECT_NEAR(layout.Size().x, (Bold().Find(U'm').advance + Regular().Find(U'm').advance) * 40.0f, 1e-3f);
}

TEST_F(TextLayoutTest, SizeAndColourTagsShapeTheirGlyphs) {
  // The half-transparent default shows that a colour tag replaces the alpha too: the tagged H
  // comes out with alpha 1, not 0.5.
  settings_.color = {0.0f, 0.0f, 0.0f, 0.5f};
  const TextLayout& layout = Lay("<size=200%><color=#FF0000>H</color></size>H");
  ASSERT_EQ(layout.Glyphs().size(), 2u);
  const GlyphQuad& big = layout.Glyphs()[0];
  const GlyphQuad& small = layout.Glyphs()[1];
  EXPECT_NEAR(big.max.y - big.min.y, 2.0f * (small.max.y - small.min.y), 1.0f);
  EXPECT_EQ(big.color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(small.color, settings_.color);
  // Both sit on one baseline, and the line is as tall as its largest text.
  float baseline = layout.Lines()[0].baseline;
  EXPECT_NEAR(big.max.y, baseline, 1.5f);
  EXPECT_NEAR(small.max.y, baseline, 1.0f);
  EXPECT_NEAR(layout.Size().y, Regular().LineHeight() * 80.0f, 1e-3f);
}

TEST_F(TextLayoutTest, KerningTightensPairs) {
  float apart = (Regular().Find(U'A').advance + Regular().Find(U'V').advance) * 40.0f;
  EXPECT_LT(Width("AV"), apart - 1.0f);
}

TEST_F(TextLayoutTest, LayingOutAgainGivesTheSameResultWithNothingLeftOver) {
  const TextLayout& layout = Lay("<b>Gold</b> <sprite=coin> 1,250\nnext line");
  // A copy, because the calls below rebuild the object that layout refers to; a reference would
  // compare the result with itself.
  std::vector<GlyphQuad> glyphs = layout.Glyphs();
  std::size_t lines = layout.Lines().size();
  // A different text with two sprites comes in between, so anything not cleared would show up in
  // the counts.
  Lay("something else entirely, <sprite=a><sprite=b>");
  Lay("<b>Gold</b> <sprite=coin> 1,250\nnext line");
  ASSERT_EQ(layout.Glyphs().size(), glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(layout.Glyphs()[i].min, glyphs[i].min);
    EXPECT_EQ(layout.Glyphs()[i].uvMin, glyphs[i].uvMin);
  }
  EXPECT_EQ(layout.Sprites().size(), 1u);
  EXPECT_EQ(layout.Lines().size(), lines);
}

TEST_F(TextLayoutTest, OddInputLaysOutWithoutSurprises) {
  EXPECT_TRUE(Lay("").Lines().empty());
  EXPECT_EQ(Lay("").Size(), glm::vec2(0.0f));
  // Broken UTF-8 and codepoints the font lacks draw as '?'.
  const TextLayout& broken = Lay("a\xC3\x28\xFF\xE4\xB8\xAD");
  ASSERT_FALSE(broken.Glyphs().empty());
  EXPECT_EQ(broken.Glyphs().back().uvMin, Regular().Find(U'?').uvMin);
  EXPECT_EQ(Lay("caf\xC3\xA9").Glyphs().back().uvMin, Regular().Find(U'é').uvMin);
  // A box too narrow for any letter puts one per line rather than looping or dropping them.
  settings_.boxSize.x = 1.0f;
  EXPECT_EQ(Lay("abc").Lines().size(), 3u);
}

}  // namespace
}  // namespace engine
