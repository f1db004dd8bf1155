// Drawing on a real GLES context (offscreen): a label and an image land inside their rects, with
// their colours, in a handful of draw calls; and, without a context, the quads of filled images.
#include <cstdlib>

#include "UiFixture.h"
#include "engine/render/GlFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class UiDrawTest : public GlFixture {};

TEST_F(UiDrawTest, LabelAndImageDrawInsideTheirRects) {
  UiWorld s;
  s.SetScreen(kWidth, kHeight);  // 180 x 320: a sixth of the reference canvas
  Object* canvas = s.MakeCanvas();
  RectTransform* panel = s.Box(canvas, "Panel", {60, 300}, {960, 600});
  panel->GetObject().AddComponent<Image>()->color = {0, 0, 0, 1};
  RectTransform* swatch = s.Box(canvas, "Swatch", {120, 1200}, {300, 300});
  swatch->GetObject().AddComponent<Image>()->color = {1, 0, 0, 1};
  RectTransform* labelRect = s.Box(&panel->GetObject(), "Label", {60, 150}, {840, 300});
  auto* label = labelRect->GetObject().AddComponent<Text>();
  label->text = "<b>HUD 88</b>";
  label->fontSize = 160;
  label->wrap = false;

  renderer_->BeginFrame(Frame());
  s.ui.Draw(*renderer_);
  renderer_->EndFrame();
  const RgbaImage image = renderer_->ReadPixels();
  std::string error;  // set ORVANE_UI_DRAW_PNG to a file name to look at the frame
  if (const char* keep = std::getenv("ORVANE_UI_DRAW_PNG")) {
    EXPECT_TRUE(renderer_->SavePng(keep, error)) << error;
  }

  ExpectColor(Pixel(image, s.ToScreen({270, 1350})), {255, 0, 0, 255});
  ExpectColor(Pixel(image, s.ToScreen({80, 320})), {0, 0, 0, 255});  // panel corner, outside the label
  const Rect2D inLabel = labelRect->ScreenBounds(), inPanel = panel->ScreenBounds();
  int bright = 0, strayBright = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const bool inside = p.x >= inLabel.min.x && p.x < inLabel.max.x && p.y >= inLabel.min.y && p.y < inLabel.max.y;
      const bool onPanel = p.x >= inPanel.min.x && p.x < inPanel.max.x && p.y >= inPanel.min.y && p.y < inPanel.max.y;
      const bool white = image.At(x, y).r > 200 && image.At(x, y).g > 200 && image.At(x, y).b > 200;
      if (white && inside) ++bright;
      if (white && onPanel && !inside) ++strayBright;
    }
  EXPECT_GT(bright, 200) << "the label's glyphs should light up its rect";
  EXPECT_EQ(strayBright, 0);
  // Sky, then the UI: sprite page, font page.
  EXPECT_LE(renderer_->Stats().drawCalls, 4);
}

class ImageQuadsTest : public UiFixture {};

TEST_F(ImageQuadsTest, FillAmountCutsTheRectAndItsUvs) {
  Object* canvas = MakeCanvas();
  RectTransform* r = Box(canvas, "Bar", {100, 100}, {400, 200});
  auto* image = r->GetObject().AddComponent<Image>();
  image->sprite = "panel";
  image->imageType = ImageType::Filled;
  image->fillAmount = 0.25f;
  ui.Refresh();
  const SpriteAtlasEntry* panel = ui.Resources().FindSprite("panel");
  ASSERT_NE(panel, nullptr);

  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect2D expected;  // canvas units
  };
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {{100, 100}, {200, 300}}},
      {FillMethod::Horizontal, FillOrigin::Right, {{400, 100}, {500, 300}}},
      {FillMethod::Vertical, FillOrigin::Bottom, {{100, 250}, {500, 300}}},
      {FillMethod::Vertical, FillOrigin::Top, {{100, 100}, {500, 150}}},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    const auto& quads = ui.BuildQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], ToScreen(c.expected.min));
    EXPECT_EQ(quads[0].corners[2], ToScreen(c.expected.max));
  }
  // The uv share matches the rect share: a quarter of the sprite's width.
  image->fillMethod = FillMethod::Horizontal, image->fillOrigin = FillOrigin::Left;
  const Quad2D q = ui.BuildQuads()[0];
  EXPECT_NEAR(q.uv.z - q.uv.x, (panel->uvMax.x - panel->uvMin.x) * 0.25f, 1e-6f);

  image->fillAmount = 0.0f;
  EXPECT_TRUE(ui.BuildQuads().empty());
  image->fillAmount = 1.0f;
  image->GetObject().SetActive(false);  // hidden with its object
  ui.Refresh();
  EXPECT_TRUE(ui.BuildQuads().empty());
}

TEST_F(ImageQuadsTest, RadialFillCoversTheSweptShare) {
  Object* canvas = MakeCanvas();
  RectTransform* r = Box(canvas, "Dial", {0, 0}, {200, 200});
  auto* image = r->GetObject().AddComponent<Image>();
  image->imageType = ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  image->fillOrigin = FillOrigin::Top;
  ui.Refresh();
  // Area of the drawn triangles (each quad's first triangle; the second is empty or the rest of a rect).
  const auto area = [&] {
    float total = 0.0f;
    for (const Quad2D& q : ui.BuildQuads()) {
      const auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
      };
      total += tri(q.corners[0], q.corners[1], q.corners[2]) + tri(q.corners[0], q.corners[2], q.corners[3]);
    }
    return total / (0.5f * 0.5f);  // back to canvas units
  };
  for (float f : {0.125f, 0.25f, 0.3f, 0.5f, 0.875f, 1.0f}) {
    SCOPED_TRACE(f);
    image->fillAmount = f;
    // In a square, each eighth of the sweep covers an eighth of the area exactly; in between the
    // covered area follows the tangent of the angle.
    const float eighths = f * 8.0f, whole = std::floor(eighths), part = eighths - whole;
    const float expected = 40000.0f / 8.0f * (whole + std::tan(part * glm::quarter_pi<float>()));
    EXPECT_NEAR(area(), expected, 1.0f);
  }
  image->fillAmount = 0.125f;  // clockwise from the top: the first eighth lies right of the top middle
  for (const Quad2D& q : ui.BuildQuads())
    for (glm::vec2 c : q.corners) EXPECT_GE(c.x, 50.0f - 1e-3f);
}

}  // namespace
}  // namespace engine
