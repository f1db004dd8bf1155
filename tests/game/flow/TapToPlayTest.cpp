/*
 * Checks that the tap overlay appears when its object is activated and reports a single tap each
 * time it is shown.
 */
#include "game/flow/TapToPlay.h"

#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"

namespace {

TEST(TapToPlay, ShowsItselfAndTakesOneTapPerShow) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Level");
  int taps = 0;
  engine::ScopedConnection c = Orvane::TapToPlay::OnTapped.Add([&] { ++taps; });
  engine::Object* root = world.CreateObject("TapToPlay");
  root->SetActive(false);
  engine::Object* overlay = world.CreateObject("Overlay", root);
  overlay->SetActive(false);
  auto* tap = root->AddComponent<Orvane::TapToPlay>();
  root->SetActive(true);
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_TRUE(tap->waitingForTap);
  tap->HandleTap();
  // The first tap ended the wait, so this one raises nothing and the count stays 1 until Show()
  // starts another.
  tap->HandleTap();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(overlay->ActiveSelf());
  tap->Show();
  tap->HandleTap();
  EXPECT_EQ(taps, 2);
}

}  // namespace
