/*
 * Drives the key shortcuts through the real input queue and checks which hacks are announced, then
 * checks the validation of key names. A queued key event takes effect at the next world step,
 * where the helper matches it against its mappings and raises OnMustHack. Validation needs no
 * world, so those components are built on the stack.
 */
#include "game/flow/HackerHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/flow/ShortcutsTrigger.h"
#include "game/utils/TestLogCapture.h"

using Orvane::Hack;

namespace {

// Takes two frames, one for the press and one for the release, so the same key could go down again
// in a later call.
void PressKey(engine::World& world, engine::KeyCode key) {
  world.GetSubsystem<engine::InputSystem>().Queue(engine::InputEvent::Key(engine::InputEventKind::KeyDown, key));
  world.Step();
  world.GetSubsystem<engine::InputSystem>().Queue(engine::InputEvent::Key(engine::InputEventKind::KeyUp, key));
  world.Step();
}

TEST(HackerHelper, EachMappingOfAKeyThatWentDownAnnouncesItsHackInOrder) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Level");
  auto* helper = world.CreateObject("Hacks")->AddComponent<Orvane::HackerHelper>();
  helper->logHacks = true;
  // F4 appears twice with F10 in between: one press must announce both its hacks, in list order,
  // and skip the other.
  helper->hackKeyMappings = {{Hack::Win, "F4"}, {Hack::SkipLevel, "F10"}, {Hack::MoreCurrency, "F4"}};
  std::vector<Hack> hacks;
  engine::ScopedConnection c = Orvane::HackerHelper::OnMustHack.Add([&](Hack h) { hacks.push_back(h); });
  test::LogCapture log;
  PressKey(world, engine::KeyCode::F4);
  EXPECT_EQ(hacks, (std::vector<Hack>{Hack::Win, Hack::MoreCurrency}));
  EXPECT_TRUE(log.Contains("HackHelper: Win"));
  EXPECT_TRUE(log.Contains("HackHelper: MoreCurrency"));
  PressKey(world, engine::KeyCode::F10);
  EXPECT_EQ(hacks.back(), Hack::SkipLevel);
  EXPECT_EQ(hacks.size(), 3u);  // a held key does not repeat
}

TEST(HackerHelper, ABadKeyNameIsAContentError) {
  Orvane::HackerHelper helper;
  helper.hackKeyMappings = {{Hack::Lose, "F99"}};
  EXPECT_EQ(helper.Validate(), "hackKeyMappings[0].InputKeyCode: 'F99' is not a key name");
  Orvane::ShortcutsTrigger trigger;
  trigger.shorcutEvents.resize(1);
  trigger.shorcutEvents[0].keyshorcut = "Nope";
  EXPECT_EQ(trigger.Validate(), "shorcutEvents[0].keyshorcut: 'Nope' is not a key name");
  trigger.shorcutEvents[0].keyshorcut = "1";  // the default key
  EXPECT_EQ(trigger.Validate(), "");
}

}  // namespace
