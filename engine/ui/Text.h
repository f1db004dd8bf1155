#pragma once
// A text label inside its RectTransform: font size in canvas units, colour, alignment, wrapping
// and rich text (<b>, <color=#RRGGBB>, <size=N>, <sprite name="X">, <sprite="X">; anything
// malformed shows as typed). The layout is rebuilt only when the text, a style field or the
// rect's size changed since the last one, so an unchanged label costs nothing per frame.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/ui/RichTextRun.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPart.h"

namespace engine {

template <>
struct EnumNames<HorizontalAlign> {
  static constexpr EnumEntry entries[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};
template <>
struct EnumNames<VerticalAlign> {
  static constexpr EnumEntry entries[] = {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}};
};

class UiResources;

class Text final : public Behaviour, public UiPart {
  ORVANE_COMPONENT(Text)

 public:
  std::string text;
  float fontSize = 48.0f;  // canvas units per em
  Color color;
  HorizontalAlign horizontalAlignment = HorizontalAlign::Left;
  VerticalAlign verticalAlignment = VerticalAlign::Top;
  bool wrap = true;
  bool richText = true;
  bool bold = false;
  float lineSpacing = 1.0f;
  bool raycastTarget = false;
  bool fitHeight = false;  // grow or shrink the rect's height (sizeDelta.y) to the text's

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Text; }

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  // Engine: lays out again when something changed; true when it did.
  bool Refresh(const UiResources& resources, glm::vec2 boxSize);
  const TextLayout& Layout() const { return layout_; }
  glm::vec2 PreferredSize() const { return layout_.Size(); }
  int LayoutCount() const { return layoutCount_; }  // layouts built so far

 private:
  struct Key {
    std::string text;
    float fontSize = -1.0f;
    Color color;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true, richText = true, bold = false;
    float lineSpacing = 1.0f;
    glm::vec2 box{-1.0f};
    bool operator==(const Key&) const = default;
  };
  bool Matches(glm::vec2 box) const;
  void Build(const UiResources& resources, glm::vec2 box);

  Key built_;
  TextLayout layout_;
  std::vector<TextRun> runs_;
  int layoutCount_ = 0;
};

}  // namespace engine
