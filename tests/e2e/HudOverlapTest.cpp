// The expert bot plays the game scene headless on a 540 x 960 screen from a fresh save, through
// the tutorial to the first station and on. Every few frames the world labels that show (the
// rail's price label, passengers' name tags, the goal marker) and the edge arrow are checked
// against the HUD's rectangles (counters, level, progress, pause button, tutorial hints, the
// upgrade panel while open): none may sit on one. A rectangle that appeared in the frame checked
// (a hint shown this frame) is given the next frame to be stepped out of.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/store/StoreService.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/economy/HudZone.h"
#include "game/economy/WorldPointLabel.h"
#include "game/flow/ScreenIndicator.h"
#include "game/flow/TutorialPanel.h"

namespace {

using engine::Rect2D;
using Orvane::HudZone;

struct Overlap {
  std::string what;
  Rect2D rect, zone;
};

struct BotRun {
  engine::ContentLibrary library{ORVANE_BINARY_DIR "/content"};  // the build copy carries the fonts
  std::unique_ptr<engine::EngineWorld> world;
  std::string savePath = ::testing::TempDir() + "HudOverlapTest-" + std::to_string(::getpid()) + ".db";
  std::vector<Orvane::WorldPointLabel*> labels;  // scratch
  std::vector<Rect2D> zones;
  int labelsSeen = 0, arrowsSeen = 0;

  ~BotRun() {
    world.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((savePath + suffix).c_str());
  }
  void Start(float timeScale) {
    std::vector<std::string> errors;
    ASSERT_TRUE(library.LoadProject(errors));
    world = std::make_unique<engine::EngineWorld>(engine::WorldOptions{4});
    std::string error;
    ASSERT_TRUE(world->GetSubsystem<engine::StoreService>().Open(savePath, error)) << error;
    world->GetSubsystem<engine::InputSystem>().Screen() = {540, 960};
    world->Clock().timeScale = timeScale;
    engine::SceneManager& scenes = world->Scenes();
    scenes.SetBuildList({{"Game", "scenes/Game.json"}});
    scenes.SetBuilder(
        [this](const engine::BuildEntry& e, auto& roots, auto& errs) { return library.BuildScene(e, roots, errs); });
    ASSERT_TRUE(scenes.LoadScene("Game"));
    world->Step();
    world->CreateObject("Autoplay")->AddComponent<Orvane::AutoplayBot>();
  }

  // What shows on a HUD rectangle now.
  std::vector<Overlap> Overlaps() {
    HudZone::KeepOutRects(zones);
    std::vector<Overlap> found;
    auto check = [&](const std::string& what, const Rect2D& r) {
      for (const Rect2D& z : zones)
        if (HudZone::Overlap(r, z)) found.push_back({what, r, z});
    };
    labels.clear();
    world->FindObjectsOfType(labels);
    for (const Orvane::WorldPointLabel* label : labels) {
      const auto* rect = label->GetComponent<engine::RectTransform>();
      if (!label->IsActiveAndEnabled() || !label->Shown() || !rect || !rect->HasLayout()) continue;
      ++labelsSeen;
      check(label->GetObject().Name(), rect->ScreenBounds());
    }
    if (const Orvane::ScreenIndicator* arrow = Orvane::ScreenIndicator::Instance(); arrow && arrow->ArrowShown()) {
      ++arrowsSeen;
      check("the edge arrow", arrow->GetComponent<engine::RectTransform>()->ScreenBounds());
    }
    return found;
  }
};

std::string Describe(const Overlap& o, double time) {
  return o.what + " at (" + std::to_string(o.rect.min.x) + ", " + std::to_string(o.rect.min.y) + ")-(" +
         std::to_string(o.rect.max.x) + ", " + std::to_string(o.rect.max.y) + ") on a HUD rectangle (" +
         std::to_string(o.zone.min.x) + ", " + std::to_string(o.zone.min.y) + ")-(" + std::to_string(o.zone.max.x) +
         ", " + std::to_string(o.zone.max.y) + ") at " + std::to_string(time) + " s";
}

TEST(HudOverlapTest, WorldLabelsAndTheEdgeArrowNeverSitOnTheHud) {
  struct Case {
    float timeScale;
    double seconds;  // of game time: at 4 times past the first station's exchange
  };
  for (const Case c : {Case{4.0f, 300.0}, Case{1.0f, 75.0}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    BotRun run;
    run.Start(c.timeScale);
    if (::testing::Test::HasFatalFailure()) return;
    constexpr int kEvery = 10;  // frames between checks
    int failures = 0;
    for (long frame = 0; run.world->Clock().time < c.seconds && failures < 5; ++frame) {
      run.world->Step();
      if (frame % kEvery != 0 || run.Overlaps().empty()) continue;
      run.world->Step();  // one frame to step out of a rectangle that has just appeared
      for (const Overlap& o : run.Overlaps()) {
        ADD_FAILURE() << Describe(o, run.world->Clock().time);
        ++failures;
      }
    }
    EXPECT_GT(run.labelsSeen, 0) << "no world label was ever on screen: nothing was checked";
    EXPECT_GT(run.arrowsSeen, 0) << "the edge arrow never showed: nothing was checked";
    EXPECT_GE(engine::Store().GetInt(Orvane::TutorialPanel::kStepKey), c.timeScale > 1.0f ? 5 : 2)
        << "the run did not get as far as it should have";
  }
}

}  // namespace
