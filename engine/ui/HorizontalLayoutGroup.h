#pragma once
// Lays its active children out in a row inside its rect, less the padding, with `spacing`
// between them (canvas units), aligned by childAlignment. Children keep their own size unless the
// group controls it: a controlled width is the child's text width for a label, else its own
// width, or an equal share of the row with childForceExpandWidth; a controlled height fills the row.
// The group writes the children's anchors, positions and (when controlled) sizes each pass.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Quad2D.h"
#include "engine/ui/UiPart.h"

namespace engine {

class Object;
class RectTransform;

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  void Reflect(Visitor& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr EnumEntry entries[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                          {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                          {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
};

class HorizontalLayoutGroup final : public Behaviour, public UiPart {
  ORVANE_COMPONENT(HorizontalLayoutGroup)

 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool reverseArrangement = false;

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::LayoutGroup; }

  // Engine, once per pass with the group's own rect (canvas units), before its children are placed.
  void Arrange(const Rect2D& rect);

 private:
  glm::vec2 ChildSize(Object& child, float share, float innerHeight) const;

  std::vector<RectTransform*> children_;
  std::vector<glm::vec2> sizes_;
};

}  // namespace engine
