/*
 * Checks loading a sprite list into an atlas, first with the game's real content and then with
 * small lists written to a temporary folder. Load reads a JSON object that maps names to image
 * paths, or to objects with a file and a border, and returns an empty optional on failure with the
 * reason in the error string. A loaded atlas keeps each sprite's own pixels beside one page that
 * holds them all, and the entry from Find carries the texture coordinates that tie the two
 * together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/SpriteAtlas.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(SpriteAtlas, LoadsTheGameSpritesWithPixelsAndPagePlaces) {
  std::string error;
  std::optional<SpriteAtlas> atlas = SpriteAtlas::Load(ORVANE_SOURCE_DIR "/content", "ui/sprites.json", &error);
  ASSERT_TRUE(atlas) << error;
  const std::vector<std::string> icons{
      "coin", "arrow", "iron", "gold", "hammer", "speed", "capacity", "joystick_base", "joystick_handle", "white"};
  const std::vector<std::string> flags{"BL", "AR", "BR", "CN", "EN", "IT", "JP", "PT", "RU", "SP", "US"};
  std::vector<std::string> names = icons;
  names.insert(names.end(), flags.begin(), flags.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const SpriteAtlasEntry* sprite = atlas->Find(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, name);
    ASSERT_FALSE(sprite->image.IsEmpty());
    EXPECT_EQ(sprite->image.pixels.size(), static_cast<std::size_t>(sprite->image.width * sprite->image.height * 4));
    // The page holds the same pixels where the sprite's coordinates say.
    const RgbaImage& page = atlas->Page();
    // Texture coordinates are fractions of the page, and rounding rather than truncating recovers
    // the pixel: a product of 129.9999 has to become 130, not 129.
    int x = static_cast<int>(std::lround(sprite->uvMin.x * page.width));
    int y = static_cast<int>(std::lround(sprite->uvMin.y * page.height));
    EXPECT_NEAR((sprite->uvMax.x - sprite->uvMin.x) * page.width, sprite->image.width, 1e-3);
    // First corner, centre and last corner: a wrong row length could pass at the first and fail
    // further in.
    for (glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(sprite->image.width / 2, sprite->image.height / 2),
                          glm::ivec2(sprite->image.width - 1, sprite->image.height - 1)}) {
      EXPECT_EQ(page.At(x + at.x, y + at.y), sprite->image.At(at.x, at.y));
    }
    // Edge pixels are repeated outside the sprite so filtering does not pull in a neighbour.
    EXPECT_EQ(page.At(x - 1, y - 1), sprite->image.At(0, 0));
  }
  // Aspect is width over height. A missing name counts as square instead of failing, while Find
  // returns null for it, so its result needs a check.
  for (const std::string& flag : flags) EXPECT_FLOAT_EQ(atlas->Aspect(flag), 1.5f) << flag;
  EXPECT_FLOAT_EQ(atlas->Aspect("coin"), 1.0f);
  EXPECT_FLOAT_EQ(atlas->Aspect("no such sprite"), 1.0f);
  EXPECT_EQ(atlas->Find("no such sprite"), nullptr);
  EXPECT_EQ(atlas->Find("panel")->border, (SpriteBorder{24, 24, 24, 24}));
  EXPECT_TRUE(atlas->Find("coin")->border.IsZero());
  EXPECT_EQ(atlas->Find("coin")->image.At(64, 64).a, 255);
  EXPECT_EQ(atlas->Find("coin")->image.At(0, 0).a, 0);
}

class SpriteAtlasErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "ui");
    fs::copy_file(ORVANE_SOURCE_DIR "/content/ui/white.png", dir_ / "ui/white.png");
    std::ofstream(dir_ / "ui/notes.png") << "not an image";
  }

  // The stream is a temporary that closes at the end of its statement, so the JSON is written out
  // before Load reads it. The returned path is what the error message has to contain.
  std::string Write(const std::string& json) {
    std::ofstream(dir_ / "ui/list.json") << json;
    return (dir_ / "ui/list.json").string();
  }

  // Has to stay above dir_, whose initialiser reads it: members are built in declaration order.
  test_support::TempDir temp_{"orvane_sprites"};
  fs::path dir_ = temp_.Path();
};

TEST_F(SpriteAtlasErrors, EveryProblemIsReportedWithTheFileAndWhatIsWrong) {
  struct Case {
    std::string json;
    std::string mentions;  // besides the list file's path
  };
  // Errors in the list's structure name the spot by a slash path such as /a/border. The number
  // 1e400 is beyond the range of a double, about 1.8e308, so parsing itself fails, and 5000 nested
  // brackets must end in an error at the limit of 64 levels. The list with the missing image
  // appears twice to check two parts of one message: the image's full path and the sprite's name.
  const Case cases[] = {
      {"{ \"a\": \"ui/white.png\", ", "not valid JSON"},
      {"[\"ui/white.png\"]", "expected an object"},
      {"{\"a\": 3}", "/a: expected the image's path"},
      {"{\"a\": \"\"}", "/a: expected the image's path"},
      {"{\"a\": {\"border\": 2}}", "/a/file: expected"},
      {"{\"a\": {\"file\": \"ui/white.png\", \"tint\": 1}}", "/a/tint: unknown field"},
      {"{\"a\": {\"file\": \"ui/white.png\", \"border\": -1}}", "/a/border: expected"},
      {"{\"a\": {\"file\": \"ui/white.png\", \"border\": [1, 2, 3]}}", "/a/border: expected"},
      {"{\"a\": {\"file\": \"ui/white.png\", \"border\": \"wide\"}}", "/a/border: expected"},
      {"{\"a\": {\"file\": \"ui/white.png\", \"border\": [5, 0, 5, 0]}}", "border is larger"},
      {"{\"ok\": \"ui/white.png\", \"gone\": \"ui/missing.png\"}", (dir_ / "ui/missing.png").string()},
      {"{\"ok\": \"ui/white.png\", \"gone\": \"ui/missing.png\"}", "sprite 'gone'"},
      {"{\"bad\": \"ui/notes.png\"}", (dir_ / "ui/notes.png").string()},
      {"{\"a\": {\"file\": \"ui/white.png\", \"border\": 1e400}}", "$.a.border: number overflow"},
      {"{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}", "nest deeper than 64 levels"},
      {"{\"a\": \"../outside.png\"}", "/a: expected the image's path inside the content folder"},
      {"{\"a\": {\"file\": \"/etc/passwd\"}}", "/a/file: expected the image's path inside the content folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string list = Write(c.json);
    std::string error;
    EXPECT_FALSE(SpriteAtlas::Load(dir_.string(), "ui/list.json", &error));
    EXPECT_NE(error.find(list), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(SpriteAtlas::Load(dir_.string(), "ui/absent.json", &error));
  EXPECT_NE(error.find((dir_ / "ui/absent.json").string()), std::string::npos) << error;
}

TEST_F(SpriteAtlasErrors, BordersTakeOneNumberOrFourEdges) {
  // Four different numbers show that the edges keep their order, while the single 4 fills all of
  // them.
  Write(
      "{\"a\": {\"file\": \"ui/white.png\", \"border\": [1, 2, 3, 4]}, \"b\": {\"file\": \"ui/white.png\", "
      "\"border\": 4}}");
  std::optional<SpriteAtlas> atlas = SpriteAtlas::Load(dir_.string(), "ui/list.json");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->Find("a")->border, (SpriteBorder{1, 2, 3, 4}));
  EXPECT_EQ(atlas->Find("b")->border, (SpriteBorder{4, 4, 4, 4}));
  EXPECT_EQ(atlas->Find("a")->file, "ui/white.png");
}

}  // namespace
}  // namespace engine
