// The HUD's keep-out rectangles: where a label may stand instead of under one, and which
// elements count (only those showing).
#include "game/economy/HudZone.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"

namespace {

using engine::Rect2D;
using Orvane::HudZone;

const Rect2D kScreen{{0, 0}, {540, 960}};

Rect2D At(glm::vec2 min, glm::vec2 size) { return {min, min + size}; }

TEST(HudZone, KeepOutMovesALabelTheShortestWayToAClearPlaceOnTheScreen) {
  // Screen pixels. The stack stands for the three currency counters down the left edge.
  const std::vector<Rect2D> stack{At({15, 30}, {190, 55}), At({15, 95}, {190, 55}), At({15, 160}, {190, 55})};
  const std::vector<Rect2D> hint{At({25, 235}, {490, 95})};
  struct Case {
    const char* what;
    Rect2D label;
    std::vector<Rect2D> zones;
    std::optional<glm::vec2> move;
    float maxMove = std::numeric_limits<float>::max();
  };
  const std::vector<Case> cases{
      {"clear of every zone: stays", At({300, 500}, {130, 45}), stack, glm::vec2(0, 0)},
      {"touching a zone's edge is no overlap", At({205, 40}, {130, 45}), stack, glm::vec2(0, 0)},
      {"just under the hint's lower edge: down", At({200, 320}, {130, 45}), hint, glm::vec2(0, 11)},
      {"just inside its top edge: up", At({200, 200}, {130, 45}), hint, glm::vec2(0, -11)},
      {"over the middle counter: out sideways past the stack, not into the next counter", At({100, 100}, {130, 45}),
       stack, glm::vec2(106, 0)},
      {"low on the last counter: out below the stack", At({20, 200}, {60, 45}), stack, glm::vec2(0, 16)},
      {"the shortest way leaves the screen: the next shortest",
       At({0, 240}, {60, 45}),
       {At({10, 200}, {60, 200})},
       glm::vec2(71, 0)},
      {"nothing clear on the screen: nowhere", At({100, 100}, {130, 45}), {At({0, 0}, {540, 960})}, std::nullopt},
      {"the clear place farther than the label may go: nowhere", At({100, 100}, {130, 45}), stack, std::nullopt, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<glm::vec2> move = HudZone::KeepOut(c.label, c.zones, kScreen, c.maxMove);
    ASSERT_EQ(move.has_value(), c.move.has_value());
    if (!move) continue;
    EXPECT_NEAR(move->x, c.move->x, 1e-3f);
    EXPECT_NEAR(move->y, c.move->y, 1e-3f);
    const Rect2D moved{c.label.min + *move, c.label.max + *move};
    for (const Rect2D& z : c.zones) EXPECT_FALSE(HudZone::Overlap(moved, z));
  }
}

// Each zone's element as laid out, grown by its margin (and to the size it pulses to), for as
// long as the element shows.
TEST(HudZone, OnlyZonesShowingNowAreKeptOutOf) {
  engine::UiWorld ui;
  engine::Object* canvas = ui.MakeCanvas();
  engine::RectTransform* counter = ui.Box(canvas, "Counter", {30, 60}, {380, 110});
  engine::RectTransform* hint = ui.Box(canvas, "Hint", {60, 470}, {960, 190});
  for (engine::RectTransform* r : {counter, hint}) r->GetObject().AddComponent<HudZone>()->margin = 10;
  std::vector<Rect2D> rects;
  HudZone::KeepOutRects(rects);
  EXPECT_TRUE(rects.empty()) << "not laid out yet";

  ui.world.Step();
  HudZone::KeepOutRects(rects);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].min, glm::vec2(10, 25));  // (30, 60) less the margin, at half a pixel per canvas unit
  EXPECT_EQ(rects[0].max, glm::vec2(210, 90));

  // A counter that punches up to 1.3 times its size (around its pivot, the top-left corner here)
  // is kept out of at that size all through the punch.
  counter->GetObject().GetComponent<HudZone>()->maxScale = 1.3f;
  HudZone::KeepOutRects(rects);
  EXPECT_EQ(rects[0].min, glm::vec2(10, 25));
  EXPECT_NEAR(rects[0].max.x, 15 + 190 * 1.3 + 5, 1e-3);
  EXPECT_NEAR(rects[0].max.y, 30 + 55 * 1.3 + 5, 1e-3);

  hint->GetObject().SetActive(false);  // a hint hidden between steps
  HudZone::KeepOutRects(rects);
  EXPECT_EQ(rects.size(), 1u);
  hint->GetObject().SetActive(true);
  ui.world.DestroyImmediate(&counter->GetObject());
  HudZone::KeepOutRects(rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].min, glm::vec2(25, 230));
}

}  // namespace
