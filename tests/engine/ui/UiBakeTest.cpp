// The UI's baked atlases: read back, they lay out and draw as the atlases baked at start do; a bake
// of sources that changed since is stale, one of a copy of the same sources is not, and a damaged
// file is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/UiBake.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Works on a private copy of content/ui, because one test overwrites a sprite source and cuts a
// bake short. The process id in the folder's name keeps test processes that run at once apart.
// Since file is built from content and content from dir, the members must stay in this order.
struct UiBakeTest : ::testing::Test {
  fs::path dir = fs::path(testing::TempDir()) / ("orvane_ui_bake_" + std::to_string(::getpid()));
  fs::path content = dir / "content";
  std::string file = (content / UiBake::kFile).string();

  void SetUp() override {
    // A run that broke off can leave a folder under the same process id, and its old files would
    // mix with the new copy.
    fs::remove_all(dir);
    fs::create_directories(content);
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "content/ui", content / "ui", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }
  UiResourcePaths Paths(const fs::path& at) const { return UiResourcePaths::InContent(at.string()); }
  // The bake is looked for beside the sources in `at`, so a copied folder is judged by its own
  // bake against its own sources.
  std::optional<UiBake::Atlases> Read(const fs::path& at, UiBake::State& state) const {
    return UiBake::Read(Paths(at), (at / UiBake::kFile).string(), state);
  }
};

// Exact equality, with no tolerance: the baked numbers must come back from the file unrounded.
void ExpectSameGlyph(const Glyph& a, const Glyph& b) {
  EXPECT_EQ(a.offsetMin, b.offsetMin);
  EXPECT_EQ(a.offsetMax, b.offsetMax);
  EXPECT_EQ(a.uvMin, b.uvMin);
  EXPECT_EQ(a.uvMax, b.uvMax);
  EXPECT_EQ(a.advance, b.advance);
  EXPECT_EQ(a.visible, b.visible);
}

TEST_F(UiBakeTest, ABakeReadsBackAsTheAtlasesBakedAtStart) {
  std::string error;
  ASSERT_TRUE(UiBake::Write(Paths(content), file, error)) << error;
  UiBake::State state;
  std::optional<UiBake::Atlases> baked = Read(content, state);
  ASSERT_TRUE(baked);
  EXPECT_EQ(state, UiBake::State::Fresh);
  const std::optional<Font> font = Font::Load(Paths(content).font);
  const std::optional<SpriteAtlas> sprites = SpriteAtlas::Read(content.string(), "ui/sprites.json", error);
  ASSERT_TRUE(font && sprites);
  for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
    const FontFace &want = font->Face(style), &got = baked->font.Face(style);
    EXPECT_EQ(got.LineHeight(), want.LineHeight());
    // The loop runs over the literal's whole array, so its closing U+0000 is looked up too: ten
    // written characters and the terminator make eleven lookups.
    for (char32_t c : U"AVaTo?\u00e9\u2026\u20ac\u0001") ExpectSameGlyph(got.Find(c), want.Find(c));
    for (const char32_t* pair : {U"AV", U"To", U"Yo", U"ab"})
      EXPECT_EQ(got.Kerning(pair[0], pair[1]), want.Kerning(pair[0], pair[1]));
  }
  ASSERT_EQ(baked->sprites.Sprites().size(), sprites->Sprites().size());
  for (std::size_t i = 0; i < sprites->Sprites().size(); ++i) {
    const SpriteAtlasEntry &want = sprites->Sprites()[i], &got = baked->sprites.Sprites()[i];
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.file, want.file);
    EXPECT_EQ(got.border, want.border);
    EXPECT_EQ(got.image.width, want.image.width);
    EXPECT_EQ(got.image.height, want.image.height);
    EXPECT_EQ(got.uvMin, want.uvMin);
    EXPECT_EQ(got.uvMax, want.uvMax);
  }
  // The images go in with the sizes Read returned and empty pixel buffers; ReadPixels fills them
  // from the same file.
  FontBitmap bitmap{baked->font.Atlas().width, baked->font.Atlas().height, {}};
  RgbaImage page{baked->sprites.Page().width, baked->sprites.Page().height, {}};
  ASSERT_TRUE(UiBake::ReadPixels(file, bitmap, page));
  EXPECT_EQ(bitmap.alpha, font->Atlas().alpha);
  EXPECT_EQ(page.pixels, sprites->Page().pixels);
}

TEST_F(UiBakeTest, ChangedSourcesMakeItStaleACopyOfTheSameDoesNotAndADamagedFileIsRefused) {
  std::string error;
  ASSERT_TRUE(UiBake::Write(Paths(content), file, error)) << error;
  const fs::path copy = dir / "copy";
  fs::copy(content, copy, fs::copy_options::recursive);  // new times, same bytes
  UiBake::State state;
  EXPECT_TRUE(Read(copy, state)) << "a copy of the same sources";
  // Only the bytes under arrow.png change while the file names stay the same, so Stale has to come
  // from the contents.
  fs::copy_file(content / "ui/coin.png", content / "ui/arrow.png", fs::copy_options::overwrite_existing);
  EXPECT_FALSE(Read(content, state));
  EXPECT_EQ(state, UiBake::State::Stale);
  // The cut is made in copy, whose sources still match their bake, so Broken cannot be mistaken
  // for a mismatch of sources.
  fs::resize_file(copy / UiBake::kFile, 100);
  EXPECT_FALSE(Read(copy, state));
  EXPECT_EQ(state, UiBake::State::Broken);
  fs::remove(copy / UiBake::kFile);
  EXPECT_FALSE(Read(copy, state));
  EXPECT_EQ(state, UiBake::State::Missing);
}

}  // namespace
}  // namespace engine
