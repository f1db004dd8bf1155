/*
 * Keeps the glyphs and kerning of one face and answers lookups by codepoint. Codepoints below
 * kDirectCount go through two parallel vectors, a glyph and a presence flag, while the rest live
 * in a hash map. A lookup that misses yields the stored fallback glyph or zero kerning, so callers
 * need no error path.
 */
#include "engine/ui/FontFace.h"

namespace engine {

namespace {
// Left fills the high 32 bits and right the low, so the order of a pair matters. ForEachKerning
// unpacks keys by the same layout, so change both together.
std::uint64_t PairKey(char32_t left, char32_t right) {
  return (static_cast<std::uint64_t>(left) << 32) | static_cast<std::uint64_t>(right);
}
}  // namespace

bool FontFace::Has(char32_t codepoint) const {
  if (codepoint < kDirectCount) return directPresent_[codepoint];
  return extra_.contains(codepoint);
}

const Glyph& FontFace::Find(char32_t codepoint) const {
  if (codepoint < kDirectCount) return directPresent_[codepoint] ? direct_[codepoint] : fallback_;
  auto it = extra_.find(codepoint);
  return it == extra_.end() ? fallback_ : it->second;
}

float FontFace::Kerning(char32_t left, char32_t right) const {
  if (kerning_.empty()) return 0.0f;
  auto it = kerning_.find(PairKey(left, right));
  return it == kerning_.end() ? 0.0f : it->second;
}

void FontFace::SetMetrics(float ascent, float descent, float lineGap) {
  ascent_ = ascent;
  descent_ = descent;
  lineGap_ = lineGap;
}

void FontFace::SetGlyph(char32_t codepoint, const Glyph& glyph) {
  if (codepoint < kDirectCount) {
    direct_[codepoint] = glyph;
    directPresent_[codepoint] = true;
  } else {
    extra_[codepoint] = glyph;
  }
}

void FontFace::SetKerning(char32_t left, char32_t right, float ems) { kerning_[PairKey(left, right)] = ems; }

// Stores a copy, so set the glyph first: replacing it later leaves the fallback as it was. An
// absent codepoint keeps the previous fallback.
void FontFace::SetFallback(char32_t codepoint) {
  if (Has(codepoint)) fallback_ = Find(codepoint);
}

void FontFace::ForEachGlyph(const std::function<void(char32_t, const Glyph&)>& visit) const {
  for (char32_t c = 0; c < kDirectCount; ++c)
    if (directPresent_[c]) visit(c, direct_[c]);
  for (const auto& [codepoint, glyph] : extra_) visit(codepoint, glyph);
}

void FontFace::ForEachKerning(const std::function<void(char32_t, char32_t, float)>& visit) const {
  for (const auto& [pair, ems] : kerning_)
    visit(static_cast<char32_t>(pair >> 32), static_cast<char32_t>(pair & 0xFFFFFFFFu), ems);
}

}  // namespace engine
