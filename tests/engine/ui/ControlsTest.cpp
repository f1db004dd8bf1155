// Controls driven by the pointer: slider values from drags, scroll views (drag, bounds, inertia,
// scrollbar both ways, a button's press handed over), and the horizontal layout group.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, SliderValueFollowsTheDrag) {
  Object* canvas = MakeCanvas();
  RectTransform* bar = Box(canvas, "Volume", {40, 500}, {1000, 80});
  bar->GetObject().AddComponent<Image>();
  auto* slider = bar->GetObject().AddComponent<Slider>();
  slider->minValue = 10, slider->maxValue = 20;
  auto* fill = world.CreateObject("Fill", &bar->GetObject())->AddComponent<RectTransform>();
  fill->sizeDelta = {0, 0};
  slider->fillRect = fill;
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

  Press({540, 540});
  EXPECT_FLOAT_EQ(slider->value, 15.0f);
  MoveTo({790, 560});
  EXPECT_FLOAT_EQ(slider->value, 17.5f);
  MoveTo({2000, 560});  // past the end: clamped
  EXPECT_FLOAT_EQ(slider->value, 20.0f);
  Release({2000, 560});
  EXPECT_EQ(seen, (std::vector<float>{15.0f, 17.5f, 20.0f}));
  ui.Refresh();
  EXPECT_FLOAT_EQ(fill->Rect().max.x, 1040.0f);  // the fill reaches the value

  slider->wholeNumbers = true;
  Press({40 + 1000 * 0.33f, 540});
  EXPECT_FLOAT_EQ(slider->value, 13.0f);
  Release({40 + 1000 * 0.33f, 540});
  ui.Refresh();
  EXPECT_NEAR(fill->Rect().max.x, 40 + 1000 * 0.3f, 1e-3f);
}

class ScrollViewTest : public ControlsTest {
 protected:
  // A 600-unit viewport over 1800 units of content, with a vertical scrollbar beside it.
  void SetUp() override {
    Object* canvas = MakeCanvas();
    view = Box(canvas, "Log", {100, 200}, {800, 600});
    view->GetObject().AddComponent<Image>();
    scroll = view->GetObject().AddComponent<ScrollRect>();
    content = Box(&view->GetObject(), "Content", {0, 0}, {800, 1800});
    int* clicks = &buttonClicks;
    RectTransform* entry = Box(&content->GetObject(), "Entry", {0, 100}, {800, 100});
    entry->GetObject().AddComponent<Image>();
    entry->GetObject().AddComponent<Button>()->onClick.Add([clicks] { ++*clicks; });
    RectTransform* track = Box(canvas, "Scrollbar", {900, 200}, {40, 600});
    track->GetObject().AddComponent<Image>();
    bar = track->GetObject().AddComponent<Scrollbar>();
    bar->handleRect = Box(&track->GetObject(), "Handle", {0, 0}, {0, 0});
    scroll->content = content;
    scroll->verticalScrollbar = bar;
    scroll->OnEnable();  // links the scrollbar assigned after the component woke
    world.RunFrames(2);
  }
  float ContentTop() const { return content->Rect().min.y; }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  Scrollbar* bar = nullptr;
  int buttonClicks = 0;
};

TEST_F(ScrollViewTest, DragMovesContentWithinBounds) {
  scroll->inertia = false;
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
  Press({500, 700});
  MoveTo({500, 550});
  MoveTo({500, 400});  // 300 units up
  Release({500, 400});
  ui.Refresh();
  EXPECT_NEAR(ContentTop(), 200.0f - 300.0f, 1e-3f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.75f, 1e-4f);
  EXPECT_NEAR(bar->value, 0.75f, 1e-4f);
  EXPECT_NEAR(bar->size, 600.0f / 1800.0f, 1e-4f);

  Press({500, 300});
  MoveTo({500, 1300});  // far past the top
  Release({500, 1300});
  ui.Refresh();
  EXPECT_NEAR(ContentTop(), 200.0f, 1e-3f);

  Press({500, 790});
  MoveTo({500, -5000});  // far past the bottom
  Release({500, -5000});
  ui.Refresh();
  EXPECT_NEAR(content->Rect().max.y, 800.0f, 1e-3f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4f);
}

TEST_F(ScrollViewTest, ReleasedFlingGlidesThenStops) {
  Press({500, 700});
  MoveTo({500, 680});
  MoveTo({500, 660});  // 20 units a frame
  Release({500, 660});
  const float atRelease = ContentTop();
  EXPECT_GT(-scroll->Velocity().y, 600.0f);
  world.RunFrames(30);
  const float later = ContentTop();
  EXPECT_LT(later, atRelease - 50.0f);  // kept moving up after the finger left
  world.RunFrames(600);
  EXPECT_LT(glm::length(scroll->Velocity()), 1.0f);
  EXPECT_GE(content->Rect().max.y, 800.0f - 1e-3f);  // never past the bottom
}

TEST_F(ScrollViewTest, ScrollbarDragScrollsTheContent) {
  // The handle covers the top third of the track (200..400); drag it down by half the free track.
  Press({920, 300});
  MoveTo({920, 500});
  Release({920, 500});
  ui.Refresh();
  EXPECT_NEAR(bar->value, 0.5f, 1e-4f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(ContentTop(), 200.0f - 600.0f, 1e-3f);
}

TEST_F(ScrollViewTest, PressOnAButtonThatBecomesADragScrollsInstead) {
  Tap({500, 350});  // the entry at content 100..200, the view's top at 200
  EXPECT_EQ(buttonClicks, 1);
  Press({500, 350});
  MoveTo({500, 300});
  MoveTo({500, 250});
  Release({500, 250});
  EXPECT_EQ(buttonClicks, 1);
  ui.Refresh();
  EXPECT_LT(ContentTop(), 200.0f - 50.0f);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportIsClipped) {
  ui.Refresh();
  ui.BuildQuads();
  bool clippedEntry = false;
  for (const UiElement& e : ui.Elements())
    if (e.object->Name() == "Entry") {
      ASSERT_TRUE(e.clip);
      EXPECT_EQ(e.clip->min, ToScreen({100, 200}));
      EXPECT_EQ(e.clip->max, ToScreen({900, 800}));
      clippedEntry = true;
    } else if (e.object->Name() == "Scrollbar") {
      EXPECT_FALSE(e.clip);
    }
  EXPECT_TRUE(clippedEntry);
  Tap({500, 150});  // above the view, where the content is clipped away
  EXPECT_EQ(buttonClicks, 0);
}

TEST_F(ControlsTest, HorizontalLayoutGroupSpacesChildren) {
  Object* canvas = MakeCanvas();
  RectTransform* row = Box(canvas, "Icons", {100, 100}, {800, 200});
  auto* layout = row->GetObject().AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->padding.left = 10;
  layout->padding.top = 5;
  std::vector<RectTransform*> icons;
  for (int i = 0; i < 4; ++i) icons.push_back(Box(&row->GetObject(), "Icon" + std::to_string(i), {0, 0}, {100, 100}));
  icons[2]->GetObject().SetActive(false);  // inactive children take no room

  ui.Refresh();
  EXPECT_FLOAT_EQ(icons[0]->Rect().min.x, 110.0f);
  EXPECT_FLOAT_EQ(icons[1]->Rect().min.x, 230.0f);
  EXPECT_FLOAT_EQ(icons[3]->Rect().min.x, 350.0f);
  EXPECT_FLOAT_EQ(icons[3]->Rect().min.y, 105.0f);

  struct Case {
    TextAnchor alignment;
    float firstX, y;
  };
  // Inner box: x 110..900 (790 wide), y 105..300 (195 tall); the row of 3 is 340 wide.
  const Case cases[] = {{TextAnchor::MiddleCenter, 110 + (790 - 340) / 2.0f, 105 + 95 / 2.0f},
                        {TextAnchor::LowerRight, 900 - 340, 200}};
  for (const Case& c : cases) {
    layout->childAlignment = c.alignment;
    ui.Refresh();
    EXPECT_FLOAT_EQ(icons[0]->Rect().min.x, c.firstX);
    EXPECT_FLOAT_EQ(icons[0]->Rect().min.y, c.y);
    EXPECT_FLOAT_EQ(icons[1]->Rect().min.x - icons[0]->Rect().max.x, 20.0f);
  }

  layout->childAlignment = TextAnchor::UpperLeft;
  layout->childControlWidth = layout->childForceExpandWidth = layout->childControlHeight = true;
  ui.Refresh();
  const float share = (790 - 2 * 20) / 3.0f;
  EXPECT_FLOAT_EQ(icons[0]->Size().x, share);
  EXPECT_FLOAT_EQ(icons[3]->Rect().max.x, 900.0f);
  EXPECT_FLOAT_EQ(icons[1]->Size().y, 195.0f);
}

}  // namespace
}  // namespace engine
