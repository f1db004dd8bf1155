// Rect layout from anchors, pivots and offsets at two screen sizes, nesting, the Transform's scale
// and rotation, and the screen <-> canvas conversions.
#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"

namespace engine {
namespace {

struct Placement {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  // Expected rect for a canvas of height H (canvas units): min and max, y given as (a + b * H).
  glm::vec2 minA, minB, maxA, maxB;
};

// Offsets run from the anchor to the pivot, and the size adds to the span between the anchors.
// Bottom centre: the anchor is at x 540 and half of 300 goes to each side, giving 390 to 690; the
// pivot is the lower edge, 50 above H, so the top is at H - 350. Bottom strip: the span of 1080
// less 40 leaves 20 on each side.
const Placement kPlacements[] = {
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 0}, {0, 1}},
    {"bottom centre", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {300, 300}, {390, -350}, {0, 1}, {690, -50}, {0, 1}},
    {"top right", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100}, {860, 20}, {0, 0}, {1060, 120}, {0, 0}},
    {"bottom strip", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0}, {20, 0}, {0, 0.5f}, {1060, 0}, {0, 1}},
};

// Serves both parameterised and plain tests. GetParam has a value just in the TEST_P runs, so the
// TEST_F tests below must not call it.
class RectTransformTest : public UiFixture, public testing::WithParamInterface<glm::ivec2> {};

TEST_P(RectTransformTest, AnchorsPlaceRectsForTheScreen) {
  const glm::ivec2 screen = GetParam();
  // The screen is set before the canvas exists, so the canvas and its rects are laid out for this
  // size from the start.
  SetScreen(screen.x, screen.y);
  Object* canvas = MakeCanvas();
  std::vector<RectTransform*> rects;
  for (const Placement& p : kPlacements) {
    auto* r = world.CreateObject(p.name, canvas)->AddComponent<RectTransform>();
    r->anchorMin = p.anchorMin, r->anchorMax = p.anchorMax, r->pivot = p.pivot;
    r->anchoredPosition = p.position, r->sizeDelta = p.size;
    rects.push_back(r);
  }
  // The fields were assigned directly, so a layout pass has to run before Rect and WorldCorners
  // are read.
  ui.Refresh();
  // The canvas keeps a width of 1080 units and its height follows the screen: 540x960 gives scale
  // 0.5 and height 1920, 1080x2340 gives scale 1 and height 2340.
  const float scale = screen.x / 1080.0f;
  const float height = screen.y / scale;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Placement& p = kPlacements[i];
    SCOPED_TRACE(p.name);
    const glm::vec2 min(p.minA.x + p.minB.x * 1080, p.minA.y + p.minB.y * height);
    const glm::vec2 max(p.maxA.x + p.maxB.x * 1080, p.maxA.y + p.maxB.y * height);
    EXPECT_NEAR(rects[i]->Rect().min.x, min.x, 1e-3f);
    EXPECT_NEAR(rects[i]->Rect().min.y, min.y, 1e-3f);
    EXPECT_NEAR(rects[i]->Rect().max.x, max.x, 1e-3f);
    EXPECT_NEAR(rects[i]->Rect().max.y, max.y, 1e-3f);
    // Corners are in screen pixels, unlike Rect, hence the scale. Index 0 is the top-left corner
    // and index 2 the bottom-right.
    const auto corners = rects[i]->WorldCorners();
    EXPECT_NEAR(corners[0].x, min.x * scale, 1e-2f);
    EXPECT_NEAR(corners[2].y, max.y * scale, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RectTransformTest, testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2340)));

TEST_F(RectTransformTest, ChildrenNestInTheirParentsRect) {
  Object* canvas = MakeCanvas();
  auto* panel = world.CreateObject("Panel", canvas)->AddComponent<RectTransform>();
  panel->anchorMin = {0, 0}, panel->anchorMax = {1, 1}, panel->sizeDelta = {-100, -100};  // 50 margins
  auto* half = world.CreateObject("Half", &panel->GetObject())->AddComponent<RectTransform>();
  half->anchorMin = {0, 0}, half->anchorMax = {0.5f, 1}, half->sizeDelta = {0, 0};
  ui.Refresh();
  EXPECT_EQ(half->Rect().min, glm::vec2(50, 50));
  // The panel spans x 50 to 1030 and y 50 to 1870. Half of its 980 width added to 50 gives the
  // right edge at 540.
  EXPECT_EQ(half->Rect().max, glm::vec2(540, 1870));
}

TEST_F(RectTransformTest, ScaleAndRotationTurnCornersAroundThePivot) {
  Object* canvas = MakeCanvas();
  RectTransform* box = Box(canvas, "Box", {100, 100}, {200, 100});
  // Moving the pivot to the centre and the position with it keeps the rect at (100, 100) to (300,
  // 200), so what changes later comes from scale and rotation.
  box->pivot = {0.5f, 0.5f};
  box->anchoredPosition = {200, 150};  // centre at (200, 150)
  RectTransform* child = Box(&box->GetObject(), "Child", {0, 0}, {10, 10});
  box->GetTransform().SetLocalScale({2, 2, 1});
  ui.Refresh();
  // Layout rects ignore scale; corners do not. Screen scale is 0.5.
  EXPECT_EQ(box->Rect().min, glm::vec2(100, 100));
  EXPECT_NEAR(box->WorldCorners()[0].x, 0.0f, 1e-3f);     // 200 - 200, x 0.5
  EXPECT_NEAR(box->WorldCorners()[2].y, 125.0f, 1e-3f);   // (150 + 100) x 0.5
  EXPECT_NEAR(child->WorldCorners()[2].x, 10.0f, 1e-3f);  // child's 10 units doubled from the box's corner
  EXPECT_TRUE(child->ContainsScreenPoint({9, 34}));       // (0, 25) to (10, 35) on screen
  // The hit test follows the scaled corners. The child's layout rect alone would put it at x 50 to
  // 55 on screen, where neither of these points lies.
  EXPECT_FALSE(child->ContainsScreenPoint({11, 34}));

  box->GetTransform().SetLocalScale({1, 1, 1});
  box->GetTransform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
  ui.Refresh();
  // Dividing by the screen scale turns pixels back into canvas units. From the pivot (200, 150)
  // the corner lies at (-100, -50); with y pointing down, a quarter turn counter-clockwise takes
  // it to (-50, 100), which is (150, 250).
  const glm::vec2 topLeft = box->WorldCorners()[0] / 0.5f;
  EXPECT_NEAR(topLeft.x, 150.0f, 1e-2f);  // the top-left corner swings to the bottom-left
  EXPECT_NEAR(topLeft.y, 250.0f, 1e-2f);
}

TEST_F(RectTransformTest, ScreenAndCanvasPointsConvertBothWays) {
  Object* canvas = MakeCanvas();
  RectTransform* box = Box(canvas, "Box", {100, 100}, {200, 100});
  ui.Refresh();
  EXPECT_EQ(ui.ScreenToCanvas({270, 480}), glm::vec2(540, 960));
  EXPECT_EQ(ui.CanvasToScreen(ui.ScreenToCanvas({33, 77})), glm::vec2(33, 77));
  // Takes pixels: at scale 0.5 the point (300, 400) is (600, 800) on the canvas.
  box->SetScreenPosition({300, 400});
  ui.Refresh();
  EXPECT_NEAR(box->WorldCorners()[0].x, 300.0f, 1e-3f);
  EXPECT_NEAR(box->WorldCorners()[0].y, 400.0f, 1e-3f);
  // The result is in the same space as Rect, so the box's own corner gives Rect().min and not
  // zero.
  EXPECT_EQ(box->ScreenToRect({300, 400}), box->Rect().min);
}

}  // namespace
}  // namespace engine
