/*
 * Names the image's settings for a visitor and mixes its draw colour; the tint is not visited, so
 * it is not among the reflected settings.
 */
#include "engine/ui/Image.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Image);

void Image::Reflect(Visitor& v) {
  v("color", color);
  v("sprite", sprite);
  v("imageType", imageType);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillAmount", fillAmount);
  v("fillClockwise", fillClockwise);
  v("preserveAspect", preserveAspect);
  v("raycastTarget", raycastTarget);
}

// Alphas multiply: 0.8 for the colour, 1 for the tint and 0.5 passed in give 0.4.
Color Image::DrawColor(float alpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

}  // namespace engine
