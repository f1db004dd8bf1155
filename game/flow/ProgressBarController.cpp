/*
 * Keeps a row of icons, their labels and the fill in step with a level position. Setup comes
 * first, since it stores levelsAmount, which the state loop and FillAt depend on, and it ends in
 * SetCurrentLevel, which places everything at once. AnimateNextLevel starts a routine that also
 * goes through SetCurrentLevel, then moves the fill on by one icon over time.
 */
#include "game/flow/ProgressBarController.h"

#include <glm/glm.hpp>

#include <cstdlib>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/RectTransform.h"

namespace Kobblet::ProgressBar {

void ProgressBarController::Reflect(engine::Visitor& v) {
  v("showIconsLabel", showIconsLabel);
  v("defaultIcon", defaultIcon);
  v("progressionIcons", progressionIcons);
  v("horizontalLayout", horizontalLayout);
  v("fill", fill);
  v("animationDuration", animationDuration);
}

// Gives null for an index outside the list or an unset slot, so levels beyond the icon list are
// simply not drawn.
ProgressionIcon* ProgressBarController::Icon(int i) const {
  if (i < 0 || i >= static_cast<int>(progressionIcons.size())) return nullptr;
  return progressionIcons[i].Get();
}

void ProgressBarController::Setup(int levelAmount, int currentChapterLevel, int currentFakeLevel) {
  levelsAmount = levelAmount;
  warnedSingle_ = false;
  // All icons go off first, so those left on by a larger earlier chapter stay hidden.
  for (const auto& icon : progressionIcons)
    if (icon) icon->Disable();
  for (int i = 0; i < levelAmount; ++i)
    if (ProgressionIcon* icon = Icon(i)) icon->Setup(defaultIcon);
  HorizontalLayoutFitChilds(levelAmount);
  SetFill(0.0f);
  SetCurrentLevel(currentFakeLevel, currentChapterLevel);
}

// The icons' centres span the fill's width: the first at its start, the last at its end.
void ProgressBarController::HorizontalLayoutFitChilds(int childs) {
  if (!horizontalLayout || !fill) return;
  const engine::RectTransform* rect = fill->GetComponent<engine::RectTransform>();
  float width = rect ? rect->Size().x : 0.0f;
  if (width <= 0.0f && rect) width = rect->sizeDelta.x;  // before the first layout pass
  // The gap is the centre distance less one icon: for width 600 and 4 icons, (600 - 300) / 3 =
  // 100, so centres lie 200 apart and three steps span 600.
  horizontalLayout->spacing = childs > 1 ? (width - kIconWidth * (childs - 1)) / (childs - 1) : 0.0f;
}

void ProgressBarController::SetLabelTexts(int i) {
  ProgressionIcon* icon = Icon(i);
  if (!icon) return;
  if (!showIconsLabel) {
    icon->DeactivateLabel();
    return;
  }
  icon->SetLabelNumber(i + firstLabelIcon);
  icon->ActivateLabel();
}

void ProgressBarController::SetCurrentLevel(int currentFakeLevel, int currentChapterLevel) {
  if (currentFakeLevel <= 0) {
    engine::Log::Info("Current FakeLevel must not be value less than zero");
    currentFakeLevel = 0;
  }
  // The label of icon 0: fake level 8 at chapter level 2 gives 6, so the current icon reads 2 + 6
  // = 8. SetLabelTexts adds it to the index, so it must be set before the loop.
  firstLabelIcon = std::abs(currentFakeLevel - currentChapterLevel);
  if (currentChapterLevel >= levelsAmount) engine::Log::Error("ERROR: Chapter Level is greater than levelsAmount");
  for (int i = 0; i < levelsAmount; ++i) {
    SetLabelTexts(i);
    if (ProgressionIcon* icon = Icon(i); icon && i != currentChapterLevel)
      i < currentChapterLevel ? icon->SetAsCompleted() : icon->SetAsNormal();
  }
  if (ProgressionIcon* current = Icon(currentChapterLevel)) current->SetAsCurrent();
  SetFill(FillAt(currentChapterLevel));
  GetObject().SetActive(true);
}

float ProgressBarController::FillAt(int i) {
  // With 5 levels there are 4 gaps, so icon 2 sits at 2 / 4 = 0.5.
  if (levelsAmount > 1) return static_cast<float>(i) / static_cast<float>(levelsAmount - 1);
  if (!warnedSingle_) {
    engine::Log::Warning("[ProgressBarController] A bar of {} level(s) has no distance between icons; shown full",
                         levelsAmount);
    warnedSingle_ = true;
  }
  return 1.0f;
}

void ProgressBarController::SetFill(float amount) {
  if (fill) fill->fillAmount = amount;
}

void ProgressBarController::AnimateNextLevel(int currentFakeLevel, int chapterLevel) {
  engine::StartRoutine(*this, AnimateNext(currentFakeLevel, chapterLevel));
}

engine::Routine ProgressBarController::AnimateNext(int currentFakeLevel, int chapterLevel) {
  if (chapterLevel < levelsAmount - 1) {
    chapterLevel %= levelsAmount;
    SetCurrentLevel(currentFakeLevel, chapterLevel);
    co_await engine::Seconds(0.25);
    if (ProgressionIcon* icon = Icon(chapterLevel)) icon->SetAsCompleted();
    // With 5 levels and chapterLevel 1 the fill runs from 0.25 to 0.5; waiting for it here means
    // the next icon turns current only once the fill has arrived.
    co_await AnimateFill(FillAt(chapterLevel), FillAt(chapterLevel + 1));
    co_await engine::Seconds(0.25);
    if (ProgressionIcon* icon = Icon(chapterLevel + 1)) icon->SetAsCurrent();
  } else if (chapterLevel + 1 == levelsAmount) {
    SetCurrentLevel(currentFakeLevel + 1, 0);
    OnBarCompleted.Raise();
  } else {
    engine::Log::Error("ERROR: Chapter Level is greater than levelsAmount");
  }
  // Raised on all three paths, the error one included, and after OnBarCompleted at a chapter's
  // end.
  OnFinishBarAnimation.Raise();
}

engine::Routine ProgressBarController::AnimateFill(float from, float to) {
  const double start = engine::Time::time();
  while (engine::Time::time() < start + animationDuration) {
    SetFill(glm::mix(from, to, static_cast<float>((engine::Time::time() - start) / animationDuration)));
    co_await engine::NextFrame();
  }
  // The loop stops short of the target, so the exact end is written here; a duration of 0 skips
  // the loop and jumps straight to it.
  SetFill(to);
}

}  // namespace Kobblet::ProgressBar

ORVANE_REGISTER_COMPONENT(Kobblet::ProgressBar::ProgressBarController);
