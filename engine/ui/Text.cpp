/*
 * Keeps a label's glyph layout in step with its fields. Refresh compares the current values with
 * the key stored at the last build, and Build stores a new key, turns the text into runs and lets
 * TextLayout place them.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiResources.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Text);

void Text::Reflect(Visitor& v) {
  v("text", text);
  v("fontSize", fontSize);
  v("color", color);
  v("horizontalAlignment", horizontalAlignment);
  v("verticalAlignment", verticalAlignment);
  v("wrap", wrap);
  v("richText", richText);
  v("bold", bold);
  v("lineSpacing", lineSpacing);
  v("raycastTarget", raycastTarget);
  v("fitHeight", fitHeight);
}

// A new field that affects layout has to be added here, to Key and to the list in Build, or
// changing it leaves the old layout standing.
bool Text::Matches(glm::vec2 box) const {
  // Cheapest comparisons first; the text is compared last, without copying.
  return built_.box == box && built_.fontSize == fontSize && built_.color == color &&
         built_.horizontal == horizontalAlignment && built_.vertical == verticalAlignment && built_.wrap == wrap &&
         built_.richText == richText && built_.bold == bold && built_.lineSpacing == lineSpacing && built_.text == text;
}

bool Text::Refresh(const UiResources& resources, glm::vec2 boxSize) {
  // A label that sets its own height from the text must not lay out again because it did.
  if (fitHeight && verticalAlignment == VerticalAlign::Top) boxSize.y = 0.0f;
  if (Matches(boxSize)) return false;
  Build(resources, boxSize);
  return true;
}

void Text::Build(const UiResources& resources, glm::vec2 box) {
  // The values are positional and follow the member order of Key.
  built_ = {text, fontSize, color, horizontalAlignment, verticalAlignment, wrap, richText, bold, lineSpacing, box};
  ++layoutCount_;
  const Font* font = resources.GetFont();
  if (!font) {
    // Without a font the previous quads are dropped, so the label shows nothing.
    layout_ = TextLayout();
    return;
  }
  if (richText)
    RichText::Parse(text, runs_);
  else
    runs_ = RichText::Plain(text);
  // Applied after parsing, so it makes runs bold whatever their tags say.
  if (bold)
    for (TextRun& r : runs_) r.style.bold = true;
  TextLayoutSettings s;
  s.boxSize = box;
  s.fontSize = fontSize;
  s.horizontal = horizontalAlignment;
  s.vertical = verticalAlignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.color = color.ToVec4();
  const std::string& owner = GetObject().Name();
  // The captured references are good for this call, which is as long as the settings live.
  s.spriteAspect = [&resources, &owner](std::string_view name) { return resources.SpriteAspect(name, owner); };
  layout_.Build(*font, runs_, s);
}

}  // namespace engine
