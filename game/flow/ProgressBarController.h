#pragma once
// A row of level icons for the levels of one chapter: levels done are completed, the level in
// play is current, the rest normal, and a fill behind them grows from the first icon to the
// current one. The caller gives the position (chapter level 0-based, fake level 1-based) on each
// call; the bar keeps only the chapter's size and the first label.
//
// A chapter of one level has no distance between icons: the bar shows it full and warns.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/ProgressionIcon.h"

namespace Kobblet::ProgressBar {

class ProgressBarController : public engine::Behaviour {
  ORVANE_COMPONENT(ProgressBarController)
 public:
  static constexpr float kIconWidth = 100.0f;  // canvas units an icon is taken to span

  bool showIconsLabel = true;
  std::string defaultIcon;  // sprite given to every used icon; empty keeps each icon's own
  std::vector<engine::Ref<ProgressionIcon>> progressionIcons;  // left to right
  engine::Ref<engine::HorizontalLayoutGroup> horizontalLayout;
  engine::Ref<engine::Image> fill;  // fill amount 0 to 1
  float animationDuration = 0.5f;   // seconds of game time
  int levelsAmount = 0;
  int firstLabelIcon = 0;

  engine::Signal<ProgressBarController> OnFinishBarAnimation;
  engine::Signal<ProgressBarController> OnBarCompleted;

  void Reflect(engine::Visitor& v) override;

  void Setup(int levelAmount, int currentChapterLevel, int currentFakeLevel);
  void SetCurrentLevel(int currentFakeLevel, int currentChapterLevel);
  // Animates from the level just finished (chapterLevel) to the next; at a chapter's end it
  // shows the next chapter at once.
  void AnimateNextLevel(int currentFakeLevel, int chapterLevel);
  void HorizontalLayoutFitChilds(int childs);
  void SetLabelTexts(int i);

 private:
  engine::Routine AnimateNext(int currentFakeLevel, int chapterLevel);
  engine::Routine AnimateFill(float from, float to);
  // Fill amount of icon index i: 1 for a bar of a single level (warned about once per setup).
  float FillAt(int i);
  void SetFill(float amount);
  ProgressionIcon* Icon(int i) const;
  bool warnedSingle_ = false;
};

}  // namespace Kobblet::ProgressBar
