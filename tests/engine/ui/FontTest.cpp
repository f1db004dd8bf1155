/*
 * Checks font loading and the baked glyph atlas against the system's UI font, so glyph sizes are
 * tested by bounds and comparisons rather than fixed values. The fixture tests share one font
 * holding both faces and only look things up in it. The FontLoad tests work without that font,
 * because they vary the paths, the files on disk and the search folders. They lay out temporary
 * folders before loading and read failures back through the error string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/ui/Font.h"
#include "support/TempDir.h"

namespace engine {
namespace {

const std::string kRegular = Font::SystemUiFont().regularPath;
const std::string kBold = Font::SystemUiFont().boldPath;

class FontTest : public ::testing::Test {
 protected:
  // Runs once before the first fixture test. The result of Load is dereferenced directly, so both
  // system font files must load for these tests to run.
  static void SetUpTestSuite() { font_ = new Font(*Font::Load({kRegular, kBold})); }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  // Const, so a test cannot change through it what the next one sees.
  static const Font& font() { return *font_; }

 private:
  static Font* font_;
};
Font* FontTest::font_ = nullptr;

TEST_F(FontTest, MetricsAreInEmsWithTheBaselineBetweenAscentAndDescent) {
  const FontFace& face = font().Face(FontStyle::Regular);
  EXPECT_GT(face.Ascent(), 0.7f);
  EXPECT_LT(face.Ascent(), 1.2f);
  EXPECT_LT(face.Descent(), 0.0f);
  EXPECT_GE(face.LineGap(), 0.0f);
  // Descent is negative, so subtracting it adds its depth: 0.9 - (-0.2) + 0.1 gives a line of 1.2
  // ems.
  EXPECT_NEAR(face.LineHeight(), face.Ascent() - face.Descent() + face.LineGap(), 1e-6f);
}

TEST_F(FontTest, GlyphsOfLatinOneAreBakedInsideTheAtlas) {
  const FontFace& face = font().Face(FontStyle::Regular);
  // The last two, U+20AC and U+2026, lie outside Latin-1, so the baked set has to reach beyond
  // that block.
  for (char32_t cp : {U'A', U'g', U'é', U'ß', U'ÿ', U'€', U'…'}) {
    SCOPED_TRACE(static_cast<int>(cp));
    ASSERT_TRUE(face.Has(cp));
    const Glyph& g = face.Find(cp);
    EXPECT_TRUE(g.visible);
    EXPECT_GT(g.advance, 0.0f);
    EXPECT_LT(g.offsetMin.y, g.offsetMax.y);
    EXPECT_GE(g.uvMin.x, 0.0f);
    EXPECT_LE(g.uvMax.y, 1.0f);
    EXPECT_LT(g.uvMin.x, g.uvMax.x);
  }
  // The descender of 'g' reaches below the baseline, the cap of 'A' stays above it.
  EXPECT_GT(face.Find(U'g').offsetMax.y, 0.0f);
  // Glyph offsets grow downward from the baseline, the opposite sign to Descent(); the 0.02 is
  // slack for an edge that lands just below it.
  EXPECT_LE(face.Find(U'A').offsetMax.y, 0.02f);
  const Glyph& space = face.Find(U' ');
  EXPECT_FALSE(space.visible);
  EXPECT_GT(space.advance, 0.0f);
}

TEST_F(FontTest, AtlasHoldsCoverageWhereTheGlyphsAre) {
  const FontBitmap& atlas = font().Atlas();
  ASSERT_EQ(atlas.alpha.size(), static_cast<std::size_t>(atlas.width * atlas.height));
  const Glyph& g = font().Face(FontStyle::Regular).Find(U'W');
  // UVs are fractions of the atlas, so scaling by its size gives pixels: 0.25 of a 512-wide atlas
  // is column 128.
  int x0 = static_cast<int>(g.uvMin.x * atlas.width), x1 = static_cast<int>(g.uvMax.x * atlas.width);
  int y0 = static_cast<int>(g.uvMin.y * atlas.height), y1 = static_cast<int>(g.uvMax.y * atlas.height);
  int inked = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) inked += atlas.alpha[static_cast<std::size_t>(y * atlas.width + x)] > 128;
  // More than a tenth of the box must be over half covered, which an empty or misplaced rectangle
  // would fail.
  EXPECT_GT(inked, (x1 - x0) * (y1 - y0) / 10);
  std::vector<std::uint8_t> rgba = atlas.ToRgba();
  ASSERT_EQ(rgba.size(), atlas.alpha.size() * 4);
  // The middle column of the box's top row, as an index into the row-by-row pixels; in RGBA the
  // same pixel starts at four times that index.
  std::size_t at = static_cast<std::size_t>(y0 * atlas.width + x0 + (x1 - x0) / 2);
  EXPECT_EQ(rgba[at * 4 + 3], atlas.alpha[at]);
  EXPECT_EQ(rgba[at * 4], 255);
}

TEST_F(FontTest, BoldIsItsOwnFaceInTheSameAtlas) {
  const Glyph& regular = font().Face(FontStyle::Regular).Find(U'm');
  const Glyph& bold = font().Face(FontStyle::Bold).Find(U'm');
  EXPECT_GT(bold.advance, regular.advance);
  // Different atlas positions show that bold has its own baked glyph and is not the regular one
  // with a wider advance.
  EXPECT_NE(bold.uvMin, regular.uvMin);
}

TEST_F(FontTest, KerningPullsKnownPairsTogether) {
  const FontFace& face = font().Face(FontStyle::Regular);
  EXPECT_LT(face.Kerning(U'A', U'V'), 0.0f);
  EXPECT_EQ(face.Kerning(U'o', U'o'), 0.0f);
}

TEST_F(FontTest, MissingCodepointsFallBackToQuestionMark) {
  const FontFace& face = font().Face(FontStyle::Regular);
  EXPECT_FALSE(face.Has(U'\u4E2D'));
  // Sharing the atlas position of '?' shows that Find returns the substitute glyph, while Has
  // still reports the codepoint as absent.
  EXPECT_EQ(face.Find(U'\u4E2D').uvMin, face.Find(U'?').uvMin);
}

TEST(FontLoad, WithoutBoldFileBoldUsesRegular) {
  std::optional<Font> font = Font::Load({kRegular, "", 24.0f});
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Face(FontStyle::Bold).Find(U'x').uvMin, font->Face(FontStyle::Regular).Find(U'x').uvMin);
}

TEST(FontLoad, ErrorsNameTheFile) {
  const test_support::TempDir temp("orvane_font_test");
  const std::filesystem::path& dir = temp.Path();
  std::string notFont = (dir / "notes.ttf").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  std::ofstream(notFont) << "this is not a font at all, just text";
  std::string truncated = (dir / "truncated.ttf").string();
  {
    std::ifstream in(kRegular, std::ios::binary);
    // Keeps a real font's opening bytes, so the file starts plausibly but is cut short.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(truncated, std::ios::binary) << head;
  }
  struct Case {
    FontDesc desc;
    std::string file;
    std::string reason;
  };
  // The first two cases break one path each and leave the other valid, so the error has to name
  // the file that failed. The last path exists but is a folder, and is expected to fail at
  // opening.
  const Case cases[] = {
      {{"/no/such/dir/Missing.ttf", kBold}, "/no/such/dir/Missing.ttf", "cannot open"},
      {{kRegular, "/no/such/Bold.ttf"}, "/no/such/Bold.ttf", "cannot open"},
      {{notFont, ""}, notFont, "not a TrueType font"},
      {{truncated, ""}, truncated, "not a TrueType font"},
      {{dir.string(), ""}, dir.string(), "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(Font::Load(c.desc, &error));
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// A relative font name is taken from the first search folder that has it; when none has it the
// error names the file and every folder looked in.
TEST(FontLoad, RelativeNamesAreLookedForInTheSearchFoldersInOrder) {
  namespace fs = std::filesystem;
  const test_support::TempDir temp("orvane_font_search");
  const fs::path& dir = temp.Path();
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "fonts");
  fs::copy_file(kRegular, dir / "fonts/Face.ttf");
  // The folder without the font comes first, so the search has to continue past a miss.
  const std::vector<std::string> folders{(dir / "empty").string(), (dir / "fonts").string()};
  EXPECT_TRUE(Font::Load({"Face.ttf", "", 24.0f, 2, folders}));
  EXPECT_TRUE(Font::Load({kRegular, "", 24.0f, 2, folders})) << "an absolute path is used as it is";

  std::string error;
  // The regular face is found here, so the failure comes from the bold name alone.
  EXPECT_FALSE(Font::Load({"Face.ttf", "Missing-Bold.ttf", 24.0f, 2, folders}, &error));
  // The literal is wrapped in std::string because a braced list needs one element type to be
  // deduced.
  for (const std::string& named : {std::string("Missing-Bold.ttf"), folders[0], folders[1]})
    EXPECT_NE(error.find(named), std::string::npos) << named << " in: " << error;
}

// Any content folder finds the fonts: its own first, then the program's, then the system's.
TEST(FontLoad, SearchFoldersStartInTheContentFolderAndEndInTheSystemFonts) {
  const std::vector<std::string> folders = Font::SearchFolders("/elsewhere/content");
  // Stops the test before front() and back() could be called on an empty list.
  ASSERT_GE(folders.size(), 2u);
  EXPECT_EQ(folders.front(), "/elsewhere/content/fonts");
  EXPECT_EQ(folders.back(), Font::SystemFolder());
  namespace fs = std::filesystem;
  const test_support::TempDir temp("orvane_font_linked");
  const fs::path& content = temp.Path();
  fs::create_directory_symlink(Font::SystemFolder(), content / "fonts");
  const std::vector<std::string> linked = Font::SearchFolders(content.string());
  // The link and its target are spelled differently, so a count of 0 needs links resolved when
  // comparing; the system folder is then reached through the content folder's entry.
  EXPECT_EQ(std::count(linked.begin(), linked.end(), Font::SystemFolder()), 0)
      << "a folder reached twice is searched once";
}

}  // namespace
}  // namespace engine
