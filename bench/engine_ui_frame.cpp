// Cost of the UI per frame for a HUD (coin counter, FPS panel of four readouts, joystick, a row of
// three upgrade buttons): the frame phases with nothing changed, a frame where the coin label
// changes, and building the draw quads a window frame submits.
#include <benchmark/benchmark.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// The static is filled on the first call and shared by every Hud after it. Google Benchmark may
// call a benchmark function several times while it settles on an iteration count, and each call
// builds a new Hud, so loading the font and content per Hud would make the set-up far slower.
std::shared_ptr<UiResources> SharedResources() {
  static std::shared_ptr<UiResources> shared = [] {
    auto r = std::make_shared<UiResources>();
    UiResourcePaths paths;
    paths.contentDir = std::string(ORVANE_SOURCE_DIR) + "/content";
    paths.font = engine::Font::SystemUiFont();
    r->Load(paths);
    return r;
  }();
  return shared;
}

// One point serves as both anchors and the pivot, so the element does not stretch with its parent
// and size is its full size. pos is then the offset from that point of the parent to the same
// point of the element: FpsPanel, with anchor x 1 and pos x -30, has its right edge 30 units
// inside the canvas's right edge.
RectTransform* Element(World& w, Object* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  auto* r = w.CreateObject(name, parent)->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

Text* Label(RectTransform* r, const char* text, float size) {
  auto* t = r->GetObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->verticalAlignment = VerticalAlign::Middle;
  t->wrap = false;
  return t;
}

struct Hud {
  EngineWorld world;
  // This reference is bound from world in the constructor, so world has to stay declared before
  // it: members are initialised in declaration order.
  UiSystem& ui;
  // Kept so that the benchmarks can change this one label between frames.
  Text* coins = nullptr;

  Hud() : ui(world.GetSubsystem<UiSystem>()) {
    ui.UseResources(SharedResources());
    Object* canvas = world.CreateObject("Hud");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    auto* stick = Element(world, canvas, "JoystickArea", {0, 1}, {0, 0}, {1080, 1000});
    stick->GetObject().AddComponent<Joystick>();
    RectTransform* counter = Element(world, canvas, "CoinCounter", {0, 0}, {30, 60}, {420, 120});
    counter->GetObject().AddComponent<Image>()->sprite = "panel";
    coins = Label(Element(world, &counter->GetObject(), "CoinText", {0, 0}, {25, 0}, {370, 120}),
                  "<sprite name=\"coin\"> 1.5K", 76);
    RectTransform* fps = Element(world, canvas, "FpsPanel", {1, 0}, {-30, 60}, {330, 250});
    fps->GetObject().AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    // The four rows start at 10, 70, 130 and 190 and are 56 high, so the last ends at 246, inside
    // the panel's 250.
    for (int i = 0; i < 4; ++i)
      Label(Element(world, &fps->GetObject(), "Value", {0, 0}, {20, 10 + 60.0f * i}, {290, 56}), "59.9", 44);
    RectTransform* row = Element(world, canvas, "Upgrades", {0.5f, 1}, {0, -80}, {1000, 200});
    row->GetObject().AddComponent<HorizontalLayoutGroup>()->spacing = 20;
    // The buttons get position zero because the layout group on the row places them. Three widths
    // of 300 and two gaps of 20 take 940 of the row's 1000.
    for (const char* name : {"Power", "Speed", "Capacity"}) {
      RectTransform* b = Element(world, &row->GetObject(), name, {0, 0}, {0, 0}, {300, 200});
      b->GetObject().AddComponent<Image>()->sprite = "panel";
      b->GetObject().AddComponent<Button>();
      Label(Element(world, &b->GetObject(), "Price", {0, 0}, {20, 0}, {260, 200}), "<sprite name=\"coin\"> 250", 56);
    }
    // Frames run here so that the first layout of the new elements falls outside the timed loops.
    world.RunFrames(2);
  }
};

void HudFrameUnchanged(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) hud.world.Step();
  state.counters["layouts"] = hud.ui.TextLayoutsLastPass();
}
BENCHMARK(HudFrameUnchanged)->Unit(benchmark::kMicrosecond);

void HudFrameCoinLabelChanges(benchmark::State& state) {
  Hud hud;
  int n = 0;
  // Both strings are built before the loop, so their construction is not timed. The first pass
  // picks index 1, which differs from the text the constructor set, so every pass really changes
  // the label.
  const std::string texts[2] = {"<sprite name=\"coin\"> 1.5K", "<sprite name=\"coin\"> 1.6K"};
  for (auto _ : state) {
    hud.coins->SetText(texts[++n & 1]);
    hud.world.Step();
  }
}
BENCHMARK(HudFrameCoinLabelChanges)->Unit(benchmark::kMicrosecond);

void HudQuads(benchmark::State& state) {
  Hud hud;
  std::size_t quads = 0;
  for (auto _ : state) {
    // No world step runs in this loop, so the UI is refreshed explicitly before its quads are
    // built, and the timing covers both calls.
    hud.ui.Refresh();
    quads = hud.ui.BuildQuads().size();
    benchmark::DoNotOptimize(quads);
  }
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(HudQuads)->Unit(benchmark::kMicrosecond);

void CoinLabelLayout(benchmark::State& state) {
  Hud hud;
  const UiResources& resources = hud.ui.Resources();
  int n = 0;
  for (auto _ : state) {
    hud.coins->fontSize = (++n & 1) ? 76.0f : 77.0f;  // forces a layout each time
    // The box equals the size given to CoinText in Hud, so the font size is the only input that
    // alternates.
    benchmark::DoNotOptimize(hud.coins->Refresh(resources, {370, 120}));
  }
}
BENCHMARK(CoinLabelLayout);

}  // namespace

BENCHMARK_MAIN();
