// The novice bot in a small world, headless: it plays by the on-screen joystick only, and walks to
// the rock with iron the camera shows, never to a nearer one that lies outside the view.
#include "game/autoplay/NoviceBot.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Joystick.h"
#include "game/mining/ContentWorld.h"
#include "tests/game/autoplay/NoviceScene.h"

namespace {

// The player at the origin under the walking camera, a rock showing iron in view in front of it
// and a nearer one beyond the view's side, and the joystick it is moved with.
const nlohmann::json kScene = novice_test::UnderTheWalkingCamera(nlohmann::json::parse(R"([
  {"name": "MiningBlockBase", "position": [1.5, 0, 6], "children": [
    {"name": "IronVeins", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "color": "#D9823B"}]}]},
  {"name": "MiningBlockBase", "position": [-5, 0, -0.5], "children": [
    {"name": "IronVeins", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "color": "#D9823B"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Joystick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Joystick", "range": 150}]}]},
  {"name": "Input", "components": [{"type": "JoystickInputManager", "joystick": "Canvas/Joystick"}]}
])"));

struct NoviceBotTest : ::testing::Test, mining_test::ContentWorld {
  engine::Object* player = nullptr;
  engine::Joystick* joystick = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Load("Novice", kScene)) << ::testing::PrintToString(errors);
    player = world.Find("Player");
    joystick = world.Find("Canvas/Joystick")->GetComponent<engine::Joystick>();
    // Added by its registered name, as the app does for --autoplay-mode novice.
    const engine::ComponentType* type = engine::ComponentRegistry::Find("NoviceBot");
    ASSERT_NE(type, nullptr);
    world.CreateObject("Autoplay")->AddComponent(*type);
  }
};

TEST_F(NoviceBotTest, ItWalksByTheJoystickToTheRockInViewNotToTheNearerOneOutOfSight) {
  int held = 0;
  float leftmost = 0.0f;
  for (int frame = 0; frame < 150; ++frame) {
    Frame();
    held += joystick->Held() ? 1 : 0;
    leftmost = std::min(leftmost, player->GetTransform().Position().x);
  }
  const glm::vec3 at = player->GetTransform().Position();
  EXPECT_GT(at.z, 2.0f) << "towards the rock in view";
  EXPECT_GT(at.x, 0.2f);
  EXPECT_GT(leftmost, -0.3f) << "never off towards the rock beyond the view";
  EXPECT_GT(held, 50) << "the walk was a finger on the joystick";
}

}  // namespace
