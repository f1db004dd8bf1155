#pragma once
// A coloured rectangle, optionally showing a sprite of the UI atlas: stretched (Simple), with its
// borders kept (Sliced, for sprites listed with a border) or partly shown (Filled: fillAmount of the
// rect from the fill origin, horizontally, vertically or as a clockwise sweep around the centre).
// Hidden when its object is off; a raycast target takes presses (and so blocks what is behind).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/ui/UiPart.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left or Right; vertical: Bottom or Top; radial: where the sweep starts.
enum class FillOrigin { Left, Right, Bottom, Top };

template <>
struct EnumNames<ImageType> {
  static constexpr EnumEntry entries[] = {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr EnumEntry entries[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
};
template <>
struct EnumNames<FillOrigin> {
  static constexpr EnumEntry entries[] = {{"Left", 0}, {"Right", 1}, {"Bottom", 2}, {"Top", 3}};
};

class Image final : public Behaviour, public UiPart {
  ORVANE_COMPONENT(Image)

 public:
  Color color;
  std::string sprite;                       // name in the sprite list; empty = plain colour
  ImageType imageType = ImageType::Simple;  // "type" names the component in content
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the sprite inside the rect without stretching it
  bool raycastTarget = true;

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Image; }

  // Set by a Button on the same object (or one naming this image): multiplies the colour.
  void SetTint(const Color& tint) { tint_ = tint; }
  Color DrawColor(float alpha) const;

 private:
  Color tint_;
};

}  // namespace engine
