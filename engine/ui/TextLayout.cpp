/*
 * Turns styled runs into positioned quads in three passes over shared buffers. CollectItems
 * flattens the runs into measured items, BreakLines cuts the items into spans, and Place aligns
 * the spans and writes the glyph, sprite and line results. The order matters, because line
 * breaking needs final advances with kerning, and vertical alignment needs the height of the whole
 * text.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kTabSpaces = 4.0f;
constexpr float kFitSlack = 1e-3f;  // a line exactly as wide as the box still fits

// Decodes one UTF-8 sequence at text[i] and moves i past it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  // The lead byte tells how many continuation bytes follow. -1 marks a stray continuation byte and
  // is rejected before it can be used as a shift.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return kReplacement;
  // Keeps the payload bits of the lead. For E2 82 AC, extra is 2 and the mask 0x0F, so cp goes
  // 0x2, 0x82, 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so a cut-off sequence followed by "A" gives U+FFFD and
    // then "A".
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

// Both tables are indexed by the enum's value, so their order must follow HorizontalAlign and
// VerticalAlign.
constexpr std::array<float, 3> kHorizontalFactor{0.0f, 0.5f, 1.0f};  // Left, Center, Right
constexpr std::array<float, 3> kVerticalFactor{0.0f, 0.5f, 1.0f};    // Top, Middle, Bottom

}  // namespace

void TextLayout::Build(const Font& font, std::span<const TextRun> runs, const TextLayoutSettings& settings) {
  glyphs_.clear();
  sprites_.clear();
  lines_.clear();
  items_.clear();
  spans_.clear();
  // Results are reset before the early return below, so empty text reports a size of zero and no
  // lines.
  size_ = glm::vec2(0.0f);
  CollectItems(font, runs, settings);
  if (items_.empty()) return;
  BreakLines(settings);
  Place(runs, settings);
}

void TextLayout::CollectItems(const Font& font, std::span<const TextRun> runs, const TextLayoutSettings& settings) {
  for (std::uint32_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    float size = run.style.ResolveSize(settings.fontSize);
    if (run.kind == TextRunKind::Text) {
      AddText(font, r, run, size);
      continue;
    }
    const FontFace& face = font.Face(run.style.bold ? FontStyle::Bold : FontStyle::Regular);
    // Descent is negative below the baseline, so subtracting it adds. With ascent 0.8, descent
    // -0.2 and size 50 the sprite is 50 high, and an aspect of 2 makes it 100 wide.
    float height = (face.Ascent() - face.Descent()) * size;
    float aspect = settings.spriteAspect ? settings.spriteAspect(run.text) : 1.0f;
    AddItem({ItemKind::Sprite, 0, r, &face, nullptr, size, height * aspect});
  }
}

void TextLayout::AddText(const Font& font, std::uint32_t run, const TextRun& source, float size) {
  const FontFace& face = font.Face(source.style.bold ? FontStyle::Bold : FontStyle::Regular);
  std::string_view text = source.text;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = NextCodepoint(text, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      AddItem({ItemKind::Break, cp, run, &face, nullptr, size, 0.0f});
      continue;
    }
    bool blank = cp == ' ' || cp == '\t';
    // A tab borrows the space glyph and takes four times its advance.
    const Glyph& glyph = face.Find(blank ? U' ' : cp);
    float advance = glyph.advance * size * (cp == '\t' ? kTabSpaces : 1.0f);
    AddItem({blank ? ItemKind::Space : ItemKind::Glyph, cp, run, &face, &glyph, size, advance});
  }
}

void TextLayout::AddItem(const Item& item) {
  // Kerning is known once the next item arrives, so it is added to the previous item's advance.
  // Breaks and sprites have no glyph and end the pair, as does a change of face or size.
  if (!items_.empty() && item.glyph) {
    Item& prev = items_.back();
    if (prev.glyph && prev.face == item.face && prev.size == item.size) {
      prev.advance += item.face->Kerning(prev.codepoint, item.codepoint) * item.size;
    }
  }
  items_.push_back(item);
}

float TextLayout::Advance(std::size_t begin, std::size_t end) const {
  float x = 0.0f;
  for (std::size_t i = begin; i < end; ++i) x += items_[i].advance;
  return x;
}

void TextLayout::BreakLines(const TextLayoutSettings& settings) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  float limit = settings.boxSize.x + kFitSlack;
  std::size_t begin = 0;
  std::size_t lastSpace = kNone;
  float x = 0.0f;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.kind == ItemKind::Break) {
      EndLine(begin, i, &item);
      begin = i + 1;
      lastSpace = kNone;
      x = 0.0f;
      continue;
    }
    // Break after the last space of the line; a word wider than the box breaks where it overflows.
    while (settings.wrap && item.kind != ItemKind::Space && i > begin && x + item.advance > limit) {
      // The space broken at belongs to neither line. With a box of 100 and items 30 wide, "ab cde"
      // overflows at c (90 + 30), ends the line at the space and restarts at c with x = 0.
      std::size_t end = lastSpace != kNone ? lastSpace : i;
      EndLine(begin, end, &item);
      begin = lastSpace != kNone ? lastSpace + 1 : i;
      lastSpace = kNone;
      // What was carried over from the word may still be too wide with this item, so the loop
      // tests again, now without a space to break at. The i > begin condition leaves at least one
      // item on a line and so ends the loop.
      x = Advance(begin, i);
    }
    if (item.kind == ItemKind::Space) lastSpace = i;
    x += item.advance;
  }
  // Text ending in '\n' gets a last empty line here, since begin then equals the item count.
  EndLine(begin, items_.size(), &items_.back());
}

void TextLayout::EndLine(std::size_t begin, std::size_t end, const Item* metricsOf) {
  std::size_t visibleEnd = end;
  while (visibleEnd > begin && items_[visibleEnd - 1].kind == ItemKind::Space) --visibleEnd;
  // Trailing spaces stay in the span but not in its width, so they don't shift centred or
  // right-aligned text.
  LineSpan span{begin, end, Advance(begin, visibleEnd), 0.0f, 0.0f};
  float descent = 0.0f;
  auto include = [&](const Item& item) {
    span.ascent = std::max(span.ascent, item.face->Ascent() * item.size);
    descent = std::min(descent, item.face->Descent() * item.size);
    span.height = std::max(span.height, item.face->LineHeight() * item.size);
  };
  for (std::size_t i = begin; i < end; ++i) include(items_[i]);
  // An empty line has no items to measure, so it takes its height from the item that ended it.
  if (begin == end) include(*metricsOf);
  // Mixed sizes can need more room than any one font's line height, so the line is at least as
  // tall as its highest ascent plus deepest descent.
  span.height = std::max(span.height, span.ascent - descent);
  spans_.push_back(span);
}

void TextLayout::Place(std::span<const TextRun> runs, const TextLayoutSettings& settings) {
  float height = 0.0f;
  for (std::size_t l = 0; l < spans_.size(); ++l) {
    bool last = l + 1 == spans_.size();
    // Spacing applies between lines, not after the last: two lines of 40 at 1.5 give 60 + 40 =
    // 100.
    height += spans_[l].height * (last ? 1.0f : settings.lineSpacing);
    size_.x = std::max(size_.x, spans_[l].width);
  }
  size_.y = height;
  // Text taller than the box gives a negative offset, so Middle overflows equally at both ends.
  // Top multiplies by zero, which is why Text::Refresh can pass a height of 0.
  float top = (settings.boxSize.y - height) * kVerticalFactor[static_cast<std::size_t>(settings.vertical)];
  float alignX = kHorizontalFactor[static_cast<std::size_t>(settings.horizontal)];
  for (const LineSpan& span : spans_) {
    float left = (settings.boxSize.x - span.width) * alignX;
    float baseline = top + span.ascent;
    std::size_t firstGlyph = glyphs_.size();
    glm::vec2 pen(left, baseline);
    for (std::size_t i = span.begin; i < span.end; ++i) {
      PlaceItem(items_[i], runs[items_[i].run], pen, settings);
      pen.x += items_[i].advance;
    }
    // Counted from the quads pushed, because spaces and invisible glyphs produce none.
    lines_.push_back(
        {{left, top}, {left + span.width, top + span.height}, baseline, firstGlyph, glyphs_.size() - firstGlyph});
    top += span.height * settings.lineSpacing;
  }
}

void TextLayout::PlaceItem(const Item& item, const TextRun& run, glm::vec2 pen, const TextLayoutSettings& settings) {
  glm::vec4 color = run.style.color.value_or(settings.color);
  if (item.kind == ItemKind::Sprite) {
    // The pen sits on the baseline and y grows downwards, so the ascent is subtracted to reach the
    // top.
    glm::vec2 min(pen.x, pen.y - item.face->Ascent() * item.size);
    glm::vec2 max(pen.x + item.advance, pen.y - item.face->Descent() * item.size);
    sprites_.push_back({min, max, run.text, glm::vec4(1.0f, 1.0f, 1.0f, color.a)});
    return;
  }
  if (!item.glyph || !item.glyph->visible) return;
  const Glyph& g = *item.glyph;
  glyphs_.push_back({pen + g.offsetMin * item.size, pen + g.offsetMax * item.size, g.uvMin, g.uvMax, color});
}

}  // namespace engine
