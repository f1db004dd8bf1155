// The autoplay bot, headless: it finds the blocks, gets round what stands in its way, and moves
// the player only through the on-screen joystick.
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Joystick.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/mining/ContentWorld.h"
#include "game/mining/JoystickInputManager.h"
#include "game/mining/TerrainFixture.h"

namespace {

using Orvane::AutoplayBot;

// The ground, the walls given, the one block at (0, 4.5), the player at the origin and the
// on-screen joystick it is moved with.
nlohmann::json BotScene(const char* walls) {
  nlohmann::json objects = nlohmann::json::parse(R"([{"name": "Ground", "template": "templates/Ground.json"}])");
  for (const nlohmann::json& wall : nlohmann::json::parse(walls)) objects.push_back(wall);
  for (const nlohmann::json& o : nlohmann::json::parse(R"([
    {"name": "Target", "template": "templates/StaticBlock.json", "position": [0, 0.5, 4.5]},
    {"name": "Player", "template": "templates/Player.json", "position": [0, 0.05, 0]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Joystick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Joystick", "range": 150}
      ]}
    ]},
    {"name": "Input", "components": [{"type": "JoystickInputManager", "joystick": "Canvas/Joystick"}]}
  ])"))
    objects.push_back(o);
  return nlohmann::json{{"objects", objects}};
}

// The player faces a wide untagged wall with the one block behind it.
const nlohmann::json kWallScene = BotScene(R"([
  {"name": "Wall", "layer": "Blocks", "position": [0, 0.5, 2], "scale": [3, 1, 1], "components": [{"type": "BoxCollider"}]}
])");

// The one block stands inside a closed pen of untagged walls: there is no way to it.
const nlohmann::json kPenScene = BotScene(R"([
  {"name": "Front", "layer": "Blocks", "position": [0, 0.5, 2], "scale": [6, 1, 1], "components": [{"type": "BoxCollider"}]},
  {"name": "Back", "layer": "Blocks", "position": [0, 0.5, 7], "scale": [6, 1, 1], "components": [{"type": "BoxCollider"}]},
  {"name": "Left", "layer": "Blocks", "position": [-2.5, 0.5, 4.5], "scale": [1, 1, 6], "components": [{"type": "BoxCollider"}]},
  {"name": "Right", "layer": "Blocks", "position": [2.5, 0.5, 4.5], "scale": [1, 1, 6], "components": [{"type": "BoxCollider"}]}
])");

struct BotWorld : ::testing::Test, mining_test::ContentWorld {
  AutoplayBot* bot = nullptr;
  engine::Object* player = nullptr;
  engine::Joystick* joystick = nullptr;

  void SetUp() override { SetUpScene(kWallScene); }
  void SetUpScene(const nlohmann::json& scene) {
    ASSERT_TRUE(Load("Wall", scene)) << ::testing::PrintToString(errors);
    player = world.Find("Player");
    joystick = world.Find("Canvas/Joystick")->GetComponent<engine::Joystick>();
    // Added by its registered name, as the app does for --autoplay.
    const engine::ComponentType* type = engine::ComponentRegistry::Find("AutoplayBot");
    ASSERT_NE(type, nullptr);
    bot = static_cast<AutoplayBot*>(world.CreateObject("Autoplay")->AddComponent(*type));
  }
  // Frames until the bot has reached a block or the time is up; counts frames the joystick was held.
  int RunUntilReached(float seconds) {
    int held = 0;
    for (int i = 0; i < static_cast<int>(seconds * 50.0f) && bot->BlocksReached() == 0; ++i) {
      Frame();
      held += joystick->Held() ? 1 : 0;
    }
    return held;
  }
};

TEST_F(BotWorld, GetsRoundAWallToTheBlockBehindItWithTheJoystick) {
  const int heldFrames = RunUntilReached(12.0f);
  EXPECT_EQ(bot->BlocksReached(), 1) << "player at z " << player->GetTransform().Position().z;
  EXPECT_GT(player->GetTransform().Position().z, 2.5f) << "past the wall";
  EXPECT_GT(heldFrames, 50) << "the walk was a finger on the joystick";
}

TEST_F(BotWorld, ADisabledJoystickLeavesThePlayerStandingUntilEnabledAgain) {
  Orvane::JoystickInputManager::instance->DisableJoystick();
  const glm::vec3 start = player->GetTransform().Position();
  RunUntilReached(3.0f);
  EXPECT_EQ(bot->BlocksReached(), 0);
  const glm::vec3 end = player->GetTransform().Position();
  EXPECT_NEAR(glm::distance(glm::vec2(end.x, end.z), glm::vec2(start.x, start.z)), 0.0f, 1e-3f)
      << "the bot has no way to move the player but input";
  Orvane::JoystickInputManager::instance->EnableJoystick();
  RunUntilReached(12.0f);
  EXPECT_EQ(bot->BlocksReached(), 1) << "a fresh press once the joystick is back";
}

TEST_F(BotWorld, SwitchedOffTheBotLiftsItsFinger) {
  for (int i = 0; i < 20 && !joystick->Held(); ++i) Frame();
  ASSERT_TRUE(joystick->Held());
  bot->GetObject().SetActive(false);
  Frames(2);
  EXPECT_FALSE(joystick->Held());
  EXPECT_EQ(input.State().TouchCount(), 0);
}

// The bot keeps the player it found between frames, but only while it is still the player.
TEST_F(BotWorld, APlayerThatLosesItsTagOrIsSwitchedOffIsNoLongerFollowed) {
  struct Case {
    const char* name;
    void (*lose)(engine::Object&);
    void (*restore)(engine::Object&);
  };
  const Case cases[] = {
      {"tag", [](engine::Object& p) { p.SetTag("Untagged"); }, [](engine::Object& p) { p.SetTag("Player"); }},
      {"active", [](engine::Object& p) { p.SetActive(false); }, [](engine::Object& p) { p.SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 20 && !joystick->Held(); ++i) Frame();
    ASSERT_TRUE(joystick->Held());
    c.lose(*player);
    Frames(2);
    EXPECT_FALSE(joystick->Held());
    c.restore(*player);
    for (int i = 0; i < 20 && !joystick->Held(); ++i) Frame();
    EXPECT_TRUE(joystick->Held()) << "found again";
  }
}

// A block found out of reach stays given up for unreachableSeconds, though it is the only one:
// finishing a round of visits does not bring it back, and the bot rests instead of walking into
// the walls again. Once the time is over it tries once more.
struct PenWorld : BotWorld {
  void SetUp() override { SetUpScene(kPenScene); }
};

TEST_F(PenWorld, ABlockWithNoWayToItIsRememberedAsOutOfReachUntilItsTimeIsOver) {
  bot->unreachableSeconds = 20.0f;
  const engine::Object& target = *world.Find("Target");
  for (int i = 0; i < 15 * 50 && bot->TargetsGivenUp() == 0; ++i) Frame();
  ASSERT_EQ(bot->TargetsGivenUp(), 1) << "player at z " << player->GetTransform().Position().z;
  EXPECT_TRUE(bot->Unreachable(target));
  EXPECT_EQ(bot->BlocksReached(), 0);

  int held = 0;
  for (int i = 0; i < 10 * 50; ++i) {
    Frame();
    held += joystick->Held() ? 1 : 0;
  }
  EXPECT_EQ(bot->TargetsGivenUp(), 1) << "not walked at again within its time";
  EXPECT_LT(held, 5) << "nothing else to go for: the finger rests";

  for (int i = 0; i < 25 * 50 && bot->TargetsGivenUp() < 2; ++i) Frame();
  EXPECT_FALSE(bot->Unreachable(target) && bot->TargetsGivenUp() < 2);
  EXPECT_EQ(bot->TargetsGivenUp(), 2) << "tried again once the time was over, and given up again";
}

// The bot among terrains painted in code: the player is a bare tagged object (what is looked at
// here is the bot's pick, not the walk) and the joystick has no screen.
struct TerrainBotWorld : ::testing::Test, terrain_test::TerrainWorld {
  AutoplayBot* bot = nullptr;
  void SetUp() override {
    world.CreateObject("Player")->SetTag("Player");
    auto* joystick = world.CreateObject("Joystick")->AddComponent<engine::Joystick>();
    world.CreateObject("Input")->AddComponent<Orvane::JoystickInputManager>()->joystick = joystick;
    bot = world.CreateObject("Autoplay")->AddComponent<AutoplayBot>();
  }
};

// Between two zones the old zone's terrains are unloaded before the new one's are: a pick then
// finds blocks by their tag alone and works no terrain. Once a terrain loads the bot works it,
// instead of walking on to the block it picked then.
TEST_F(TerrainBotWorld, ATargetPickedWhileNoTerrainWasLoadedGivesWayToTheTerrainThatLoads) {
  engine::Object* far = world.CreateObject("Far");
  far->SetTag("Block");
  far->GetTransform().SetPosition({0.0f, 0.0f, 60.0f});
  Frames(3);
  ASSERT_EQ(bot->Field(), nullptr);
  terrain_test::Picture picture(4, 4);
  picture.Palette(1, terrain_test::kRed);
  picture.Fill(terrain_test::kRed);
  Orvane::MiningTerrain* terrain = MakeTerrain("Field", Write("field.png", picture));
  terrain->Load(true);
  Frames(3);
  EXPECT_EQ(bot->Field(), terrain);
}

}  // namespace
