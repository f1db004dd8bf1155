// The Text component: rich text with inline sprites through the sprite list, malformed tags as
// text, sprite names that are not in the list, and layout only when something changed.
#include <algorithm>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class TextComponentTest : public UiFixture {
 protected:
  Text* Label(const std::string& text, glm::vec2 size = {600, 120}) {
    Object* canvas = MakeCanvas();
    RectTransform* rect = Box(canvas, "Label", {100, 100}, size);
    auto* label = rect->GetObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = 60;
    return label;
  }
};

TEST_F(TextComponentTest, CoinCounterShowsTheCoinSpriteBeforeTheAmount) {
  Text* label = Label("<sprite name=\"coin\"> 1.5K");
  ui.Refresh();
  const TextLayout& layout = label->Layout();
  ASSERT_EQ(layout.Sprites().size(), 1u);
  EXPECT_EQ(layout.Sprites()[0].name, "coin");
  EXPECT_EQ(layout.Glyphs().size(), 4u);  // "1.5K"; the blank draws nothing
  // The sprite comes first and sits inside the label's box.
  const SpriteQuad& coin = layout.Sprites()[0];
  EXPECT_LT(coin.max.x, layout.Glyphs()[0].min.x);
  EXPECT_GE(coin.min.x, 0.0f);
  EXPECT_LE(coin.max.y, 120.0f);
}

TEST_F(TextComponentTest, TagsTableBoldColourSizeAndMalformed) {
  struct Case {
    const char* text;
    std::size_t glyphs;
    std::size_t sprites;
  };
  const Case cases[] = {
      {"<b>ok</b>", 2, 0},
      {"<color=#FF0000>red</color>", 3, 0},
      {"<size=30>s</size>", 1, 0},
      {"<sprite=\"gold\">", 0, 1},
      {"<color=#ZZZ>x", 13, 0},   // bad colour: the tag shows as typed
      {"<b>open", 4, 0},          // an open tag runs to the end
      {"a < b", 3, 0},            // a lone '<' is text
      {"<sprite name=>", 13, 0},  // a sprite without a name (the blank draws nothing)
      {"</b>x", 5, 0},            // a closing tag with nothing open
  };
  Text* label = Label("", {2000, 200});
  label->wrap = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->SetText(c.text);
    ui.Refresh();
    EXPECT_EQ(label->Layout().Glyphs().size(), c.glyphs);
    EXPECT_EQ(label->Layout().Sprites().size(), c.sprites);
  }
  label->SetText("<color=#FF0000>r</color>g");
  ui.Refresh();
  ASSERT_EQ(label->Layout().Glyphs().size(), 2u);
  EXPECT_EQ(label->Layout().Glyphs()[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(label->Layout().Glyphs()[1].color, glm::vec4(1, 1, 1, 1));
}

TEST_F(TextComponentTest, LaysOutOnlyWhenTextStyleOrRectChange) {
  Text* label = Label("<sprite name=\"coin\"> 12");
  world.RunFrames(5);
  EXPECT_EQ(label->LayoutCount(), 1);
  label->SetText("<sprite name=\"coin\"> 12");  // same text
  world.RunFrames(3);
  EXPECT_EQ(label->LayoutCount(), 1);

  label->SetText("<sprite name=\"coin\"> 13");
  world.Step();
  EXPECT_EQ(label->LayoutCount(), 2);
  label->color = {1, 0, 0, 1};
  world.Step();
  EXPECT_EQ(label->LayoutCount(), 3);
  label->GetObject().GetComponent<RectTransform>()->anchoredPosition += glm::vec2(50, 0);  // moved, same size
  world.Step();
  EXPECT_EQ(label->LayoutCount(), 3);
  label->GetObject().GetComponent<RectTransform>()->sizeDelta.x = 300;
  world.Step();
  EXPECT_EQ(label->LayoutCount(), 4);
  SetScreen(1080, 1920);  // another screen, same canvas units
  world.Step();
  EXPECT_EQ(label->LayoutCount(), 4);
}

TEST_F(TextComponentTest, UnknownSpriteIsReportedByNameOnceAndCaseIsForgiven) {
  std::vector<std::string> errors;
  ScopedConnection listen = Log::OnMessage().Add([&](const LogMessage& m) {
    if (m.level == LogLevel::Error) errors.emplace_back(m.text);
  });
  Text* label = Label("<sprite name=\"COIN\"> <sprite name=\"diamond\"> 5");
  ui.Refresh();
  label->SetText("<sprite name=\"diamond\"> 6");
  ui.Refresh();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("diamond"), std::string::npos);
  EXPECT_NE(errors[0].find("Label"), std::string::npos);
}

TEST_F(TextComponentTest, FitHeightFollowsTheWrappedText) {
  Text* label = Label("one two three four five six seven eight nine ten", {300, 10});
  label->fitHeight = true;
  ui.Refresh();
  const float height = label->GetObject().GetComponent<RectTransform>()->Size().y;
  EXPECT_GT(height, 60.0f * 3);  // several wrapped lines
  EXPECT_FLOAT_EQ(height, label->PreferredSize().y);
  world.RunFrames(3);
  EXPECT_EQ(label->LayoutCount(), 1);
}

}  // namespace
}  // namespace engine
