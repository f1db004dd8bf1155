/*
 * Places the active children that have a RectTransform side by side, in two passes. Arrange first
 * collects them and measures each through ChildSize, since the row's total width must be known
 * before the first x can be chosen. It then writes anchors, size and position into each child's
 * RectTransform.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(HorizontalLayoutGroup);

void HorizontalLayoutGroup::Reflect(Visitor& v) {
  v("padding", padding);
  v("spacing", spacing);
  v("childAlignment", childAlignment);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
  v("childForceExpandWidth", childForceExpandWidth);
  v("reverseArrangement", reverseArrangement);
}

glm::vec2 HorizontalLayoutGroup::ChildSize(Object& child, float share, float innerHeight) const {
  auto* rect = child.GetComponent<RectTransform>();
  glm::vec2 size = rect->sizeDelta;
  if (childControlWidth) {
    const Text* text = child.GetComponent<Text>();
    // A label that has not been laid out yet has no preferred width to offer, so it keeps its
    // current one.
    size.x = childForceExpandWidth ? share : text && text->LayoutCount() > 0 ? text->PreferredSize().x : size.x;
  }
  if (childControlHeight) size.y = innerHeight;
  return size;
}

void HorizontalLayoutGroup::Arrange(const Rect2D& rect) {
  // The lists are members so a pass each frame reuses their storage instead of allocating.
  std::vector<RectTransform*>& children = children_;
  children.clear();
  for (const auto& child : GetObject().Children())
    if (child->ActiveSelf())
      if (auto* r = child->GetComponent<RectTransform>()) children.push_back(r);
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  const glm::vec2 innerMin = rect.min + glm::vec2(padding.left, padding.top);
  const glm::vec2 inner = glm::max(
      rect.max - rect.min - glm::vec2(padding.left + padding.right, padding.top + padding.bottom), glm::vec2(0.0f));
  const float n = static_cast<float>(children.size());
  // The gaps come off before dividing: 320 units, spacing 10 and three children give (320 - 20) /
  // 3 = 100 each.
  const float share = std::max(0.0f, (inner.x - spacing * (n - 1.0f)) / n);

  std::vector<glm::vec2>& sizes = sizes_;
  sizes.clear();
  float total = spacing * (n - 1.0f);
  for (RectTransform* r : children) {
    sizes.push_back(ChildSize(r->GetObject(), share, inner.y));
    total += sizes.back().x;
  }
  // The enum runs row by row, three to a row: MiddleRight is 5, giving column 2 and row 1. The
  // halves below turn 0, 1, 2 into none, half or all of the spare space.
  const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  float x = innerMin.x + (inner.x - total) * 0.5f * static_cast<float>(column);
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& r = *children[i];
    const glm::vec2 size = sizes[i];
    const float y = innerMin.y + (inner.y - size.y) * 0.5f * static_cast<float>(row);
    // With both anchors on the parent's top-left corner, sizeDelta is the full size and
    // anchoredPosition is measured from that corner to the pivot, hence size * pivot.
    r.anchorMin = r.anchorMax = glm::vec2(0.0f);
    r.sizeDelta = size;
    r.anchoredPosition = glm::vec2(x, y) - rect.min + size * r.pivot;
    x += size.x + spacing;
  }
}

}  // namespace engine
