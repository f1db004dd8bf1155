#pragma once
// Places rich-text runs in a box: line breaking at spaces (or inside a word that is wider than
// the box), alignment, mixed sizes and inline sprites sized to the line's text height.
//
// Build is a pure function of its arguments; the object only keeps the results and scratch
// buffers so that laying out again does not allocate once they have grown. Callers lay out when
// the text, style or box changes and draw the stored quads every frame.
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RichTextRun.h"
#include "engine/ui/TextLayoutQuads.h"
#include "engine/ui/TextLayoutSettings.h"

namespace engine {

class TextLayout {
 public:
  void Build(const Font& font, std::span<const TextRun> runs, const TextLayoutSettings& settings);

  const std::vector<GlyphQuad>& Glyphs() const { return glyphs_; }
  const std::vector<SpriteQuad>& Sprites() const { return sprites_; }
  const std::vector<TextLine>& Lines() const { return lines_; }
  // Width of the longest line and height of all lines, pixels; what the text needs.
  glm::vec2 Size() const { return size_; }

 private:
  enum class ItemKind : std::uint8_t { Glyph, Space, Break, Sprite };
  struct Item {
    ItemKind kind;
    char32_t codepoint;
    std::uint32_t run;
    const FontFace* face;
    const Glyph* glyph;  // null for breaks and sprites
    float size;          // pixels per em
    float advance;       // pixels, kerning with the next item included
  };
  struct LineSpan {
    std::size_t begin;
    std::size_t end;
    float width;
    float ascent;
    float height;
  };

  void CollectItems(const Font& font, std::span<const TextRun> runs, const TextLayoutSettings& settings);
  void AddText(const Font& font, std::uint32_t run, const TextRun& source, float size);
  void AddItem(const Item& item);
  void BreakLines(const TextLayoutSettings& settings);
  void EndLine(std::size_t begin, std::size_t end, const Item* metricsOf);
  float Advance(std::size_t begin, std::size_t end) const;
  void Place(std::span<const TextRun> runs, const TextLayoutSettings& settings);
  void PlaceItem(const Item& item, const TextRun& run, glm::vec2 pen, const TextLayoutSettings& settings);

  std::vector<GlyphQuad> glyphs_;
  std::vector<SpriteQuad> sprites_;
  std::vector<TextLine> lines_;
  glm::vec2 size_{0.0f};
  std::vector<Item> items_;
  std::vector<LineSpan> spans_;
};

}  // namespace engine
