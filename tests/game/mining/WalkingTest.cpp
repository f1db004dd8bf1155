// Walking the player of scenes/Walk.json with the on-screen joystick, driven through real input:
// fingers queued into the InputSystem (or an input script) reach the Joystick through the UI's
// routing, JoystickInputManager reads it and PlayerCharacterController turns it into velocity.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <fstream>

#include "ContentWorld.h"
#include "engine/app/EngineWorld.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/ui/Joystick.h"
#include "game/mining/JoystickInputManager.h"
#include "game/mining/Miner.h"
#include "game/mining/PlayerCharacterController.h"

namespace {

using Orvane::JoystickInputManager;
using Orvane::PlayerCharacterController;

constexpr float kPlayerRadius = 0.35f;  // templates/Player.json

// The Walk scene. Every frame holds exactly one physics step, so "the same step" is "the same
// frame". The screen is 540 x 960: one canvas unit is half a pixel.
struct WalkScene : ::testing::Test, mining_test::ContentWorld {
  nlohmann::json extraObjects = nlohmann::json::array();  // added to the scene's own, for fixtures below
  engine::Object* player = nullptr;
  PlayerCharacterController* controller = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Joystick* joystick = nullptr;
  const glm::vec2 centre{270.0f, 700.0f};  // screen pixels, inside the full-screen joystick area

  void SetUp() override {
    ASSERT_TRUE(LoadWalk()) << ::testing::PrintToString(errors);
    player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    controller = player->GetComponent<PlayerCharacterController>();
    body = player->GetComponent<engine::Rigidbody>();
    joystick = world.Find("Canvas/Joystick")->GetComponent<engine::Joystick>();
    ASSERT_TRUE(controller && body && joystick);
    Frames(5);  // settle on the ground
  }

  bool LoadWalk() {
    if (extraObjects.empty()) return Load("Walk");
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(ORVANE_SOURCE_DIR "/content/scenes/Walk.json"));
    for (const nlohmann::json& o : extraObjects) scene["objects"].push_back(o);
    return Load("Walk", scene);
  }

  void Queue(std::function<void(engine::InputState&)> event) {
    input.Queue(std::move(event));
    Frame();
  }
  // Finger down at the centre, then moved by `offset` screen pixels (x right, y down).
  void Push(glm::vec2 offset) {
    Queue([p = centre](engine::InputState& s) { s.TouchBegan(1, p); });
    Queue([p = centre + offset](engine::InputState& s) { s.TouchMoved(1, p); });
  }
  void Lift() {
    Queue([p = centre](engine::InputState& s) { s.TouchEnded(1, p); });
  }
  // Screen pixels for a full push (the joystick's range of 150 canvas units).
  float FullPush() const { return joystick->range * 0.5f; }
  glm::vec3 Position() const { return player->GetTransform().Position(); }
  glm::vec2 Flat(glm::vec3 v) const { return {v.x, v.z}; }
};

TEST_F(WalkScene, FingerDirectionMapsToWorldAxesAndDeflectionScalesSpeed) {
  struct Case {
    const char* what;
    glm::vec2 fingerOffset;  // fractions of a full push, screen axes (y down)
    glm::vec2 velocityXZ;    // fractions of speed
  };
  const Case cases[] = {
      {"up the screen walks +z", {0.0f, -1.0f}, {0.0f, 1.0f}},
      {"right walks +x", {1.0f, 0.0f}, {1.0f, 0.0f}},
      {"half push down walks -z at half speed", {0.0f, 0.5f}, {0.0f, -0.5f}},
      {"beyond the range is a full push", {-3.0f, 0.0f}, {-1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Push(c.fingerOffset * FullPush());
    // Read after the step: the ground's friction has taken about 1% off what the controller set.
    const glm::vec2 v = Flat(body->Velocity());
    EXPECT_NEAR(v.x, c.velocityXZ.x * controller->speed, 0.02f * controller->speed);
    EXPECT_NEAR(v.y, c.velocityXZ.y * controller->speed, 0.02f * controller->speed);
    const glm::vec2 facing = Flat(player->GetTransform().Forward());
    EXPECT_NEAR(glm::dot(facing, glm::normalize(c.velocityXZ)), 1.0f, 1e-4f) << "faces where it walks";
    Lift();
  }
}

TEST_F(WalkScene, ReleasedJoystickStopsHorizontalMotionInTheSameStepWhileTheFallGoesOn) {
  player->GetTransform().SetPosition({-6.0f, 4.0f, -6.0f});  // clear of the blocks, high up
  Push({FullPush(), 0.0f});
  Frames(10);
  ASSERT_GT(body->Velocity().x, 1.0f);
  const float fallBefore = body->Velocity().y;
  ASSERT_LT(fallBefore, -1.0f) << "still in the air";
  Lift();
  const glm::vec3 v = body->Velocity();
  EXPECT_EQ(Flat(v), glm::vec2(0.0f));
  EXPECT_NEAR(v.y, fallBefore - 9.81f * world.Clock().fixedDeltaTime, 0.02f) << "gravity alone acted on the fall";
  const glm::vec2 where = Flat(Position());
  Frames(3);
  EXPECT_LT(body->Velocity().y, v.y);
  EXPECT_NEAR(glm::distance(Flat(Position()), where), 0.0f, 1e-5f);
}

TEST_F(WalkScene, CanMoveFalseNeitherMovesNorTurns) {
  const glm::vec3 start = Position();
  const glm::quat facing = player->GetTransform().Rotation();
  controller->SetCanMove(false);
  Push({FullPush(), FullPush()});
  Frames(30);
  EXPECT_TRUE(joystick->Held());
  EXPECT_NEAR(glm::distance(Flat(Position()), Flat(start)), 0.0f, 1e-4f);
  EXPECT_EQ(Flat(body->Velocity()), glm::vec2(0.0f));
  EXPECT_NEAR(glm::abs(glm::dot(player->GetTransform().Rotation(), facing)), 1.0f, 1e-6f);
  controller->SetCanMove(true);  // the same held push walks again at once
  Frame();
  EXPECT_GT(body->Velocity().x, 1.0f);
}

// Pushes far below the joystick's usual dead zone: the controller's own test of "no input" decides.
TEST_F(WalkScene, OnlyADirectionOfSquaredLengthFrom1e10TurnsTheCharacter) {
  joystick->deadZone = 0.0f;
  struct Case {
    float length;  // of the direction, along +x
    bool turns;
  };
  for (const Case c : {Case{2e-6f, false}, Case{3e-5f, true}}) {
    SCOPED_TRACE(c.length);
    player->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // facing +z
    Push({c.length * FullPush(), 0.0f});
    const float d = JoystickInputManager::GetInput().x;
    ASSERT_GT(d, 0.0f) << "a real, tiny push reaches the controller";
    ASSERT_EQ(d * d >= 1e-10f, c.turns);
    const glm::vec3 forward = player->GetTransform().Forward();
    EXPECT_NEAR(forward.x, c.turns ? 1.0f : 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, c.turns ? 0.0f : 1.0f, 1e-4f);
    EXPECT_FALSE(glm::any(glm::isnan(forward)));
    Lift();
  }
}

TEST_F(WalkScene, WalkingIntoAStaticBlockStopsAgainstIt) {
  const engine::Bounds block = world.Find("BlockA")->GetComponent<engine::BoxCollider>()->WorldBounds();
  ASSERT_GT(block.min.z, Position().z) << "block A stands ahead of the player";
  std::string error;
  auto script = engine::InputScript::Parse(R"([{"frame": 1, "joystick": [0, 1], "for": 150}])", "walk-up", error);
  ASSERT_TRUE(script) << error;
  input.PlayScript(std::move(*script));
  Frames(120);  // 2.4 s at 4 units/s would carry it 9 units without the block
  const glm::vec3 p = Position();
  EXPECT_NEAR(p.z, block.min.z - kPlayerRadius, 0.03f) << "stopped at the block's near face";
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_NEAR(p.y, 0.0f, 0.05f) << "neither climbed nor sank";
  Frames(40);
  EXPECT_TRUE(input.ScriptFinished());
  EXPECT_NEAR(Position().z, p.z, 0.01f) << "pressing on does not push through";
}

TEST_F(WalkScene, PressingAndLiftingTheJoystickRaiseThePointerEvents) {
  std::string log;
  engine::ScopedConnection down = JoystickInputManager::onPointerDown.Add([&] { log += "down "; });
  engine::ScopedConnection up = JoystickInputManager::onPointerUp.Add([&] { log += "up "; });
  Push({0.0f, -FullPush()});
  Frames(3);
  EXPECT_EQ(log, "down ");
  Lift();
  EXPECT_EQ(log, "down up ");
  world.Destroy(world.Find("Input"));
  Frame();
  Push({0.0f, -FullPush()});
  Lift();
  EXPECT_EQ(log, "down up ") << "a destroyed manager has left the joystick's lists";
}

TEST_F(WalkScene, GetInputIsZeroWithoutALiveJoystick) {
  Push({FullPush(), 0.0f});
  ASSERT_GT(JoystickInputManager::GetInput().x, 0.9f);
  world.Destroy(world.Find("Canvas"));  // the control goes while a finger holds it
  Frame();
  EXPECT_TRUE(JoystickInputManager::instance);
  EXPECT_FALSE(JoystickInputManager::HasInput());
  EXPECT_EQ(JoystickInputManager::GetInput(), glm::vec2(0.0f));
  EXPECT_NEAR(glm::length(Flat(body->Velocity())), 0.0f, 1e-4f) << "the player stands";
  world.Destroy(world.Find("Input"));
  Frame();
  EXPECT_FALSE(JoystickInputManager::instance);
  EXPECT_EQ(JoystickInputManager::GetInput(), glm::vec2(0.0f));
  Lift();
}

// The close mining view is asked for while a mining block is at hand and given up once the
// miner has walked away from every block, over bare ground: only blocks hold it.
struct VeinScene : WalkScene {
  VeinScene() {
    extraObjects = {
        {{"name", "Vein"}, {"template", "templates/MiningBlockBase.json"}, {"position", {6.0f, 0.0f, 3.0f}}}};
  }
};

TEST_F(VeinScene, WalkingAwayFromTheBlocksGivesUpTheMiningView) {
  std::vector<bool> asked;
  engine::ScopedConnection view = Orvane::Miner::OnMustChangeToMiningCamera.Add([&](bool on, engine::VirtualCamera*) {
    if (asked.empty() || asked.back() != on) asked.push_back(on);
  });
  player->GetTransform().SetPosition({6.0f, 0.05f, 0.0f});
  Frames(5);
  Push({0.0f, -FullPush()});  // up to the mining block
  Frames(45);
  ASSERT_EQ(asked, std::vector<bool>{true}) << "at the block";
  Lift();
  Push({0.0f, FullPush()});  // back down, 7 units from the nearest block
  Frames(100);
  Lift();
  Frames(5);
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

// A wall of each kind the miner meets, 12 units long across its way, in the four corners of the
// ground clear of the scene's own blocks: the near face of each at z = -9 or 9, with the player
// put one unit south of it, its left end 2 units to the player's left.
struct WallScene : WalkScene {
  struct Wall {
    const char* what;
    glm::vec2 leftEnd;  // x and z of the near face's left end
  };
  static constexpr Wall kWalls[] = {
      {"a zone fence", {-14.0f, -9.0f}},
      {"a row of blocks", {2.0f, -9.0f}},
      {"the side of the standing train", {-14.0f, 9.0f}},
      {"a station barrier", {2.0f, 9.0f}},
  };

  static nlohmann::json Box(const Wall& w, const char* layer, float depth, float height,
                            nlohmann::json extra = nlohmann::json::array()) {
    nlohmann::json components = nlohmann::json::array(
        {{{"type", "BoxCollider"}, {"size", {12.0f, height, depth}}, {"center", {0.0f, height * 0.5f, 0.0f}}}});
    for (const nlohmann::json& c : extra) components.push_back(c);
    return {{"name", w.what},
            {"layer", layer},
            {"position", {w.leftEnd.x + 6.0f, 0.0f, w.leftEnd.y + depth * 0.5f}},
            {"components", components}};
  }
  static nlohmann::json BlockRow(const Wall& w) {
    nlohmann::json row = {{"name", w.what}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 12; ++i)
      row["children"].push_back({{"name", "Block" + std::to_string(i)},
                                 {"template", "templates/StaticBlock.json"},
                                 {"position", {w.leftEnd.x + 0.5f + i, 0.5f, w.leftEnd.y + 0.5f}}});
    return row;
  }

  WallScene() {
    const nlohmann::json kinematic =
        nlohmann::json::array({{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}});
    extraObjects = {Box(kWalls[0], "ZoneBounds", 1.0f, 3.0f), BlockRow(kWalls[1]),
                    Box(kWalls[2], "Train", 1.0f, 2.6f, kinematic), Box(kWalls[3], "Barrier", 0.4f, 1.6f)};
  }

  void StandBefore(const Wall& w) {
    player->GetTransform().SetPosition({w.leftEnd.x + 2.0f, 0.05f, w.leftEnd.y - 1.0f});
    body->SetVelocity(glm::vec3(0.0f));
    Frames(5);
  }
};

TEST_F(WallScene, PushedAtAWallTheMinerSlidesAlongItAtTheJoysticksComponentAlongTheWall) {
  for (const Wall& wall : kWalls) {
    for (float degrees : {15.0f, 45.0f, 75.0f}) {  // off straight into the wall
      SCOPED_TRACE(std::string(wall.what) + " at " + std::to_string(degrees) + " degrees");
      StandBefore(wall);
      const float a = glm::radians(degrees);
      Push(glm::vec2(std::sin(a), -std::cos(a)) * FullPush());  // up the screen walks +z, into the wall
      Frames(40);  // even the shallowest push closes the gap of 0.65 units in 33 steps
      const glm::vec3 from = Position();
      const float face = wall.leftEnd.y - kPlayerRadius;
      ASSERT_NEAR(from.z, face, 0.03f) << "pressed against the wall";
      Frames(25);
      const glm::vec3 to = Position();
      const float seconds = 25 * world.Clock().fixedDeltaTime;
      EXPECT_NEAR((to.x - from.x) / seconds, controller->speed * std::sin(a), 0.03f * controller->speed)
          << "slides at the push's share along the wall";
      EXPECT_NEAR(to.z, face, 0.03f) << "neither through the wall nor off it";
      Lift();
    }
  }
}

// The content's station with its barrier across a rail running north at x = -8: the bar crosses
// z = 8 from x -9.15 to -6.85, its post stands just west of it.
struct BarrierScene : WalkScene {
  static constexpr float kRailX = -8.0f, kBarrierZ = 8.0f;
  BarrierScene() {
    extraObjects = {
        {{"name", "Station"}, {"template", "templates/TrainStation.json"}, {"position", {kRailX, 0.0f, kBarrierZ}}}};
  }
  // The drawn boxes of the bar and the post, flat (x, z) minimum and maximum.
  std::vector<std::pair<glm::vec2, glm::vec2>> DrawnParts() const {
    std::vector<std::pair<glm::vec2, glm::vec2>> parts;
    for (const char* path : {"Station/Barrier/Blocker/Bar", "Station/Barrier/Post"}) {
      const engine::Object* o = world.Find(path);
      const engine::Aabb box = engine::PrimitiveMeshes::Bounds(o->GetComponent<engine::MeshRenderer>()->mesh)
                                   .Transformed(o->GetTransform().WorldMatrix());
      parts.emplace_back(glm::vec2(box.min.x, box.min.z), glm::vec2(box.max.x, box.max.z));
    }
    return parts;
  }
  // How far the miner's body reaches into the barrier's drawn parts (0: clear of them).
  float Overlap() const {
    float deepest = 0.0f;
    const glm::vec2 at = Flat(Position());
    for (const auto& [min, max] : DrawnParts())
      deepest = std::max(deepest, kPlayerRadius - glm::distance(at, glm::clamp(at, min, max)));
    return deepest;
  }
};

TEST_F(BarrierScene, PushedIntoTheStationBarrierFromAnySideTheMinerIsNeverInsideItAndGetsPast) {
  const float s = std::sin(glm::radians(25.0f)), c = std::cos(glm::radians(25.0f));
  const struct {
    const char* what;
    glm::vec2 from;  // x, z
    glm::vec2 walk;  // world x, z
    glm::vec2 past;  // the miner gets beyond this line along `walk`'s main axis; none: stopped by it
  } cases[] = {
      {"from the south, slanting west", {kRailX, 7.0f}, {-s, c}, {0.0f, kBarrierZ + 0.6f}},
      {"from the south, slanting east", {kRailX, 7.0f}, {s, c}, {0.0f, kBarrierZ + 0.6f}},
      {"from the north, slanting west", {kRailX, 9.0f}, {-s, -c}, {0.0f, kBarrierZ - 0.6f}},
      {"from the west end, along it", {-11.0f, kBarrierZ}, {c, s}, {-6.5f, 0.0f}},
      {"from the east end, along it", {-5.0f, kBarrierZ}, {-c, -s}, {-9.8f, 0.0f}},
      {"straight up the rail into the bar", {kRailX, 7.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    player->GetTransform().SetPosition({k.from.x, 0.05f, k.from.y});
    body->SetVelocity(glm::vec3(0.0f));
    Frames(5);
    Push(glm::vec2(k.walk.x, -k.walk.y) * FullPush());
    float deepest = 0.0f;
    for (int i = 0; i < 150; ++i) {
      Frame();
      deepest = std::max(deepest, Overlap());
    }
    EXPECT_LT(deepest, 0.03f) << "the body never reaches into the bar or the post";
    const glm::vec2 at = Flat(Position());
    if (k.past.y != 0.0f) {
      EXPECT_GT((at.y - k.past.y) * k.walk.y, 0.0f) << "got past it within 3 s";
    } else if (k.past.x != 0.0f) {
      EXPECT_GT((at.x - k.past.x) * k.walk.x, 0.0f) << "got past it within 3 s";
    } else {
      EXPECT_NEAR(at.y, kBarrierZ - 0.2f - kPlayerRadius, 0.03f) << "stands at its face";
    }
    Lift();
  }
}

TEST(JoystickInputManagerAlone, GetInputIsZeroWhenNoneWasEverMadeInThisWorld) {
  engine::EngineWorld world;
  engine::Object* o = world.CreateObject("Input");
  o->AddComponent<JoystickInputManager>();  // no joystick set
  EXPECT_FALSE(JoystickInputManager::HasInput());
  EXPECT_EQ(JoystickInputManager::GetInput(), glm::vec2(0.0f));
}

}  // namespace
