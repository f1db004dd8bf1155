#pragma once
// Metrics and baked glyphs of one typeface (regular or bold) inside a Font. Every length is in
// ems: multiply by the font size in pixels to get pixels. Y grows downwards, the pen sits on the
// baseline.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
  glm::vec2 offsetMin{0.0f};  // top-left corner of the glyph's quad relative to the pen, ems
  glm::vec2 offsetMax{0.0f};  // bottom-right corner relative to the pen, ems
  glm::vec2 uvMin{0.0f};      // atlas coordinates of the top-left corner, 0..1
  glm::vec2 uvMax{0.0f};
  float advance = 0.0f;  // pen movement after this glyph, ems
  bool visible = false;  // false for blanks such as the space: no quad to draw
};

class FontFace {
 public:
  float Ascent() const { return ascent_; }    // above the baseline, positive
  float Descent() const { return descent_; }  // below the baseline, negative
  float LineGap() const { return lineGap_; }
  // Distance between the baselines of two lines set without extra spacing.
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }

  bool Has(char32_t codepoint) const;
  // The glyph of a codepoint, or the face's fallback ('?') when it was not baked.
  const Glyph& Find(char32_t codepoint) const;
  // Extra pen movement between two neighbouring codepoints, ems (usually negative or zero).
  float Kerning(char32_t left, char32_t right) const;

  // Filled by the loader (or by tests that need a face with known numbers).
  void SetMetrics(float ascent, float descent, float lineGap);
  void SetGlyph(char32_t codepoint, const Glyph& glyph);
  void SetKerning(char32_t left, char32_t right, float ems);
  // Makes an already set glyph the stand-in for codepoints the face lacks.
  void SetFallback(char32_t codepoint);

  // Everything set, for a bake that writes the face out and reads it back.
  void ForEachGlyph(const std::function<void(char32_t, const Glyph&)>& visit) const;
  void ForEachKerning(const std::function<void(char32_t, char32_t, float)>& visit) const;
  const Glyph& FallbackGlyph() const { return fallback_; }
  void SetFallbackGlyph(const Glyph& glyph) { fallback_ = glyph; }

 private:
  static constexpr char32_t kDirectCount = 256;  // Latin-1 is looked up by index

  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineGap_ = 0.0f;
  std::vector<Glyph> direct_ = std::vector<Glyph>(kDirectCount);
  std::vector<bool> directPresent_ = std::vector<bool>(kDirectCount, false);
  std::unordered_map<char32_t, Glyph> extra_;
  std::unordered_map<std::uint64_t, float> kerning_;
  Glyph fallback_;
};

}  // namespace engine
