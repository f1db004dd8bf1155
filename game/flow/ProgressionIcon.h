#pragma once
// One level icon of the progress bar: normal, current or completed, each with its tint and
// overlay, and an optional level number.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kobblet::ProgressBar {

enum class IconStatus { Normal = 0, Current = 1, Completed = 2 };

}  // namespace Kobblet::ProgressBar

template <>
struct engine::EnumNames<Kobblet::ProgressBar::IconStatus> {
  static constexpr engine::EnumEntry entries[] = {{"Normal", 0}, {"Current", 1}, {"Completed", 2}};
};

namespace Kobblet::ProgressBar {

class ProgressionIcon : public engine::Behaviour {
  ORVANE_COMPONENT(ProgressionIcon)
 public:
  IconStatus status = IconStatus::Normal;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> labelNumber;
  engine::Color completedColor{0.45f, 0.85f, 0.35f, 1.0f};
  engine::Color normalIconColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color currentIconColor{1.0f, 0.8f, 0.2f, 1.0f};
  engine::Ref<engine::Object> completedIcon;
  engine::Ref<engine::Object> currentIcon;

  void Reflect(engine::Visitor& v) override;

  void Disable() { GetObject().SetActive(false); }
  // Takes the picture when one is given (a sprite name), turns normal and switches on.
  void Setup(const std::string& picture);
  void SetAsCompleted() { SetStatus(IconStatus::Completed, completedColor); }
  void SetAsCurrent() { SetStatus(IconStatus::Current, currentIconColor); }
  void SetAsNormal() { SetStatus(IconStatus::Normal, normalIconColor); }
  void SetLabelNumber(int newNumber);
  void ActivateLabel() { SetLabelActive(true); }
  void DeactivateLabel() { SetLabelActive(false); }

 private:
  void SetStatus(IconStatus value, const engine::Color& tint);
  void SetLabelActive(bool active);
};

}  // namespace Kobblet::ProgressBar
