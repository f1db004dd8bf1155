/*
 * Switches one icon's look. The three SetAs methods all go through SetStatus, which changes
 * status, overlays and tint together, while the label is handled apart from the status. Unset
 * references are skipped, so an icon may lack an overlay or a label.
 */
#include "game/flow/ProgressionIcon.h"

#include "engine/core/ComponentRegistry.h"

namespace Kobblet::ProgressBar {

void ProgressionIcon::Reflect(engine::Visitor& v) {
  v("status", status);
  v("icon", icon);
  v("labelNumber", labelNumber);
  v("completedColor", completedColor);
  v("normalIconColor", normalIconColor);
  v("currentIconColor", currentIconColor);
  v("completedIcon", completedIcon);
  v("currentIcon", currentIcon);
}

void ProgressionIcon::Setup(const std::string& picture) {
  if (icon && !picture.empty()) icon->sprite = picture;
  SetAsNormal();
  GetObject().SetActive(true);
}

void ProgressionIcon::SetStatus(IconStatus value, const engine::Color& tint) {
  status = value;
  // Both overlays are written on each change, so the one of the previous status goes off.
  if (completedIcon) completedIcon->SetActive(value == IconStatus::Completed);
  if (currentIcon) currentIcon->SetActive(value == IconStatus::Current);
  if (icon) icon->color = tint;
}

void ProgressionIcon::SetLabelNumber(int newNumber) {
  if (labelNumber) labelNumber->SetText(std::to_string(newNumber));
}

void ProgressionIcon::SetLabelActive(bool active) {
  if (labelNumber) labelNumber->GetObject().SetActive(active);
}

}  // namespace Kobblet::ProgressBar

ORVANE_REGISTER_COMPONENT(Kobblet::ProgressBar::ProgressionIcon);
