// Costs of UI text: laying out a HUD label (the budget is 20 us per layout), parsing its tags, a
// wrapped paragraph, and baking the font at start-up.
#include <benchmark/benchmark.h>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace {

const engine::FontDesc kFont = engine::Font::SystemUiFont();
constexpr std::string_view kHud = "<sprite name=\"coin\"> <b>12,450</b> coins";
constexpr std::string_view kParagraph =
    "Carry <b>passengers</b> to the next station to earn <color=#FFD700>coins</color>, then spend them on "
    "<sprite=speed> speed and <sprite=capacity> capacity upgrades. Iron pays for new track; gold buys the rest.";

// The font is loaded on the first call and kept for the rest of the process. The layout benchmarks
// call this before their loops, so baking is never part of their timing; LoadFont measures that
// separately.
const engine::Font& SharedFont() {
  static const engine::Font font = *engine::Font::Load(kFont);
  return font;
}

// Height, font size and alignment are fixed here, so the benchmarks differ only in width, wrapping
// and text.
engine::TextLayoutSettings Settings(float width, bool wrap) {
  engine::TextLayoutSettings s;
  s.boxSize = {width, 120.0f};
  s.fontSize = 48.0f;
  s.horizontal = engine::HorizontalAlign::Center;
  s.vertical = engine::VerticalAlign::Middle;
  s.wrap = wrap;
  return s;
}

void LayoutHudLabel(benchmark::State& state) {
  const engine::Font& font = SharedFont();
  // The tags are parsed once, outside the loop, so only Build is timed.
  std::vector<engine::TextRun> runs = engine::RichText::Parse(kHud);
  engine::TextLayoutSettings settings = Settings(600.0f, false);
  engine::TextLayout layout;
  for (auto _ : state) {
    layout.Build(font, runs, settings);
    benchmark::DoNotOptimize(layout.Glyphs().data());
  }
}
BENCHMARK(LayoutHudLabel);

void ParseAndLayoutHudLabel(benchmark::State& state) {
  const engine::Font& font = SharedFont();
  std::vector<engine::TextRun> runs;
  engine::TextLayoutSettings settings = Settings(600.0f, false);
  engine::TextLayout layout;
  for (auto _ : state) {
    // This overload fills a vector declared outside the loop, so its storage can be reused between
    // passes. The time above that of LayoutHudLabel is the cost of parsing.
    engine::RichText::Parse(kHud, runs);
    layout.Build(font, runs, settings);
    benchmark::DoNotOptimize(layout.Glyphs().data());
  }
}
BENCHMARK(ParseAndLayoutHudLabel);

void LayoutWrappedParagraph(benchmark::State& state) {
  const engine::Font& font = SharedFont();
  std::vector<engine::TextRun> runs = engine::RichText::Parse(kParagraph);
  engine::TextLayoutSettings settings = Settings(900.0f, true);
  engine::TextLayout layout;
  for (auto _ : state) {
    layout.Build(font, runs, settings);
    benchmark::DoNotOptimize(layout.Glyphs().data());
  }
  // The glyph count comes from the last Build and holds for every pass because the inputs never
  // change, so the rate reads as glyphs laid out per second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout.Glyphs().size()));
}
BENCHMARK(LayoutWrappedParagraph);

void LoadFont(benchmark::State& state) {
  // Each pass calls Load directly instead of SharedFont, whose static would make every call after
  // the first nearly free.
  for (auto _ : state) benchmark::DoNotOptimize(engine::Font::Load(kFont));
}
BENCHMARK(LoadFont)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
