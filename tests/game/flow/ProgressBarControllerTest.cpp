/*
 * Checks how the progress bar shows a chapter's levels and animates from one to the next. The
 * fixture builds a bar with real UI components, prints the icon row as a short string and records
 * the two animation events in order. Setup gives the starting picture at once. AnimateNextLevel
 * either plays out over world steps inside a chapter or, on the last level, switches to the next
 * chapter without one.
 */
#include "game/flow/ProgressBarController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/utils/TestLogCapture.h"

using Kobblet::ProgressBar::IconStatus;
using Kobblet::ProgressBar::ProgressBarController;
using Kobblet::ProgressBar::ProgressionIcon;

namespace {

// A bar of five icon slots over a fill 600 units wide.
struct ProgressBarTest : ::testing::Test {
  engine::EngineWorld world;
  ProgressBarController* bar = nullptr;
  std::vector<ProgressionIcon*> icons;
  std::vector<std::string> events;
  engine::ScopedConnection finished, completed;

  void SetUp() override {
    world.Scenes().CreateScene("Level");
    engine::Object* root = world.CreateObject("Progress");
    bar = root->AddComponent<ProgressBarController>();
    // The times in the animation test depend on this value; changing it moves the moments at which
    // icons and fill are checked.
    bar->animationDuration = 0.5f;
    engine::Object* fill = world.CreateObject("Fill", root);
    fill->AddComponent<engine::RectTransform>()->sizeDelta = {600.0f, 20.0f};
    bar->fill = engine::Ref<engine::Image>(fill->AddComponent<engine::Image>());
    engine::Object* row = world.CreateObject("Icons", root);
    bar->horizontalLayout =
        engine::Ref<engine::HorizontalLayoutGroup>(row->AddComponent<engine::HorizontalLayoutGroup>());
    for (int i = 0; i < 5; ++i) {
      engine::Object* o = world.CreateObject("Icon" + std::to_string(i), row);
      auto* icon = o->AddComponent<ProgressionIcon>();
      // The label is a child of the icon, so it can be hidden while the icon stays visible.
      engine::Object* label = world.CreateObject("Label", o);
      icon->labelNumber = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
      icon->icon = engine::Ref<engine::Image>(o->AddComponent<engine::Image>());
      icons.push_back(icon);
      bar->progressionIcons.emplace_back(icon);
    }
    finished = bar->OnFinishBarAnimation.Add([this] { events.push_back("finished"); });
    completed = bar->OnBarCompleted.Add([this] { events.push_back("completed"); });
  }
  // "C" completed, "*" current, "." normal, "-" unused; each with its label when shown.
  std::string Icons() const {
    // Slots are told apart by whether they are active, since an unused one is hidden and its
    // status is not looked at.
    std::string s;
    for (ProgressionIcon* icon : icons) {
      if (!icon->GetObject().ActiveSelf()) {
        s += "- ";
        continue;
      }
      s += icon->status == IconStatus::Completed ? "C" : icon->status == IconStatus::Current ? "*" : ".";
      if (icon->labelNumber->GetObject().ActiveSelf()) s += icon->labelNumber->text;
      s += " ";
    }
    return s;
  }
  float Fill() const { return bar->fill->fillAmount; }
  void RunFor(double seconds) {
    // The small tolerance keeps rounding in the summed frame times from adding an extra frame.
    const double end = world.Clock().time + seconds;
    while (world.Clock().time < end - 1e-9) world.Step();
  }
};

TEST_F(ProgressBarTest, SetupMarksTheIconsAroundTheCurrentLevelAndLabelsThemFromTheFakeLevel) {
  // Five levels, index 2, fake level 7: the first label is 7 - 2 = 5, and the fill is 2 of the 4
  // gaps between icons, 0.5.
  bar->Setup(5, 2, 7);
  EXPECT_EQ(Icons(), "C5 C6 *7 .8 .9 ");
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
  EXPECT_FLOAT_EQ(bar->horizontalLayout->spacing, 50.0f);  // (600 - 100 x 4) / 4: centres span the fill
  bar->showIconsLabel = false;
  bar->Setup(3, 0, 1);
  EXPECT_EQ(Icons(), "* . . - - ");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST_F(ProgressBarTest, AnimatingInsideAChapterCompletesTheIconGrowsTheFillThenMovesTheCurrentOn) {
  bar->Setup(5, 2, 7);
  // The arguments are the fake level and then the index, the reverse of Setup's order. The fill's
  // target is 3 of 4 gaps, 0.75.
  bar->AnimateNextLevel(7, 2);
  RunFor(0.2);
  EXPECT_EQ(Icons(), "C5 C6 *7 .8 .9 ");
  RunFor(0.1);
  EXPECT_EQ(Icons(), "C5 C6 C7 .8 .9 ");
  RunFor(0.25);
  EXPECT_GT(Fill(), 0.5f);
  EXPECT_LT(Fill(), 0.75f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  // At 0.85 seconds the fill has arrived but nothing is announced yet; "finished" waits until the
  // current mark has moved on.
  EXPECT_TRUE(events.empty());
  RunFor(0.3);
  EXPECT_EQ(Icons(), "C5 C6 C7 *8 .9 ");
  EXPECT_EQ(events, std::vector<std::string>{"finished"});
}

TEST_F(ProgressBarTest, FinishingTheChaptersLastLevelShowsTheNextChapterAtOnce) {
  bar->Setup(5, 4, 9);
  // Index 4 is the last of five, so no step is needed: the labels go on from 10, and "completed"
  // comes before "finished".
  bar->AnimateNextLevel(9, 4);
  EXPECT_EQ(Icons(), "*10 .11 .12 .13 .14 ");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"completed", "finished"}));
}

TEST_F(ProgressBarTest, BadPositionsAreLoggedAndStillShown) {
  test::LogCapture log;
  bar->Setup(5, 1, 3);
  bar->SetCurrentLevel(0, 1);
  EXPECT_EQ(log.Count("Current FakeLevel must not be value less than zero", engine::LogLevel::Info), 1);
  EXPECT_EQ(Icons(), "C1 *2 .3 .4 .5 ");  // labelled as for fake level 0: |0 - 1| = 1 first
  // Index 6 lies beyond the five levels. The error still ends in "finished", so a listener waiting
  // for the animation is released, but "completed" is not raised.
  bar->AnimateNextLevel(9, 6);
  EXPECT_EQ(log.Count("ERROR: Chapter Level is greater than levelsAmount", engine::LogLevel::Error), 1);
  EXPECT_EQ(events, std::vector<std::string>{"finished"});
}

// One level has no distance between icons: the bar is shown full, with one warning, and its
// completion goes straight to the next chapter.
TEST_F(ProgressBarTest, ABarOfASingleLevelShowsFullAndWarnsOnce) {
  test::LogCapture log;
  bar->Setup(1, 0, 4);
  EXPECT_EQ(Icons(), "*4 - - - - ");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_FLOAT_EQ(bar->horizontalLayout->spacing, 0.0f);
  bar->AnimateNextLevel(4, 0);
  EXPECT_EQ(Icons(), "*5 - - - - ");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"completed", "finished"}));
  // The bar is laid out twice, for levels 4 and 5, yet warns once.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
