/*
 * Checks the JSON-to-scene path from both ends: broken motion content must give one precise error,
 * and good content must load and run. The fixture writes small JSON files into a temporary
 * directory, points the shared project settings at it, then builds scenes or assets through a
 * ContentLibrary and inspects the error strings that come back. The last test skips the fixture
 * and runs the real content directory in a full world, so it loads its own project settings first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/EngineWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/ProjectSettings.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorScript.h"
#include "engine/motion/AnimatorSystem.h"
#include "engine/motion/MotionTypes.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineExtrusion.h"
#include "engine/motion/SplineFollower.h"
#include "engine/motion/TweenPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The handler side of the controller below. An object that carries this component can answer the
// "Hit" event; the statue case leaves it out to provoke the error.
struct Pickaxe : Behaviour {
  ORVANE_COMPONENT(Pickaxe)
 public:
  int hits = 0;
  void Hit() { ++hits; }
};
ORVANE_REGISTER_COMPONENT(Pickaxe);
// The comma expression runs the registration during static initialisation, before any test body,
// and the bool exists just to give that call a place to run.
const bool kRegistered = (AnimationEvents::Register<Pickaxe>("Hit", &Pickaxe::Hit), true);

// Idle fires "Hit" halfway through its one second, so whether this table loads on an object
// depends on that object's other components.
constexpr const char* kController = R"({"type": "AnimatorController",
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "states": [{"name": "Idle", "duration": 1, "events": [{"time": 0.5, "operation": "Hit"}]},
             {"name": "Run", "duration": 0.5}],
  "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "If"}]}]})";

// Member order matters: dir is initialised from temp, so temp has to be declared first.
struct MotionContentTest : ::testing::Test {
  test_support::TempDir temp{"orvane_motion"};
  fs::path dir = temp.Path();
  EngineWorld world;
  void SetUp() override {
    LinkMotionTypes();
    // An ofstream does not create missing directories, so both must exist before the first Write
    // into them.
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "tables");
    Write("project.json", R"({"layers": ["Default"], "tags": []})");
    Write("tables/Miner.json", kController);
    std::vector<std::string> errors;
    ASSERT_TRUE(ProjectSettings::Current().Load((dir / "project.json").string(), errors));
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // next reader sees the whole text. An existing file is overwritten.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // The errors of loading one scene whose objects are `objects`.
  std::vector<std::string> Load(const std::string& objects) {
    // A new library for each call, declared before roots so that the built objects are destroyed
    // while it still exists.
    ContentLibrary lib(dir.string());
    Write("scenes/T.json", R"({"objects": )" + objects + "}");
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::string> errors;
    lib.BuildScene({"T", "scenes/T.json"}, roots, errors);
    return errors;
  }
};

std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (auto& e : errors) all += e + "\n";
  return all;
}

TEST_F(MotionContentTest, BadMotionContentGivesClearLoadErrors) {
  struct Case {
    const char* what;
    std::string objects;
    std::vector<std::string> expected;  // pieces of the one error
  };
  const std::string miner =
      R"([{"name": "Miner", "components": [{"type": "Animator", "controller": "tables/Bad.json"}]}])";
  // Each expected piece is matched on its own, so wording between the pieces may change. What must
  // stay is the location, such as objects[0].components[0], and the offending name or value.
  const Case cases[] = {
      {"spline with one point",
       R"([{"name": "Track", "components": [{"type": "Spline", "points": [{"position": [0, 0, 0]}]}]}])",
       {"scenes/T.json", "objects[0].components[0]", "'Track'", "at least two points, has 1"}},
      {"unknown ease",
       R"([{"name": "Door", "components": [{"type": "TweenPlayer", "steps": [{"kind": "Move", "ease": "OutQuadd"}]}]}])",
       {"objects[0].components[0].steps[0].ease", "unknown value 'OutQuadd'", "OutQuad"}},
      {"event operation missing on the object",
       R"([{"name": "Statue", "components": [{"type": "Animator", "controller": "tables/Miner.json"}]}])",
       {"objects[0].components[0]", "'Statue'", "'Hit'", "no behaviour"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto errors = Load(c.objects);
    // Exactly one error also rules out follow-on errors from the same mistake. Being an ASSERT, it
    // stops the test before errors[0] could be read from an empty vector.
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    for (const auto& piece : c.expected) EXPECT_NE(errors[0].find(piece), std::string::npos) << errors[0];
  }

  // Here the objects field holds the text of a whole asset file rather than a scene's object
  // array. In the curve case the second key goes back from time 1 to time 0, so keys[1] gets the
  // blame.
  const Case tables[] = {
      {"transition to an unknown state",
       R"({"type": "AnimatorController", "states": [{"name": "Idle"}],
           "transitions": [{"from": "Idle", "to": "Jmp", "hasExitTime": true}]})",
       {"tables/Bad.json", "transitions[0]", "unknown state 'Jmp'"}},
      {"unknown default state",
       R"({"type": "AnimatorController", "defaultState": "Sit", "states": [{"name": "Idle"}]})",
       {"tables/Bad.json", "no state named 'Sit'"}},
      {"condition on an unknown parameter",
       R"({"type": "AnimatorController", "states": [{"name": "Idle"}],
           "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Greater"}]}]})",
       {"unknown parameter 'Speed'"}},
      {"unordered curve keys",
       R"({"type": "EaseCurve", "keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]})",
       {"tables/Bad.json", "keys[1]", "time order"}},
  };
  for (const Case& c : tables) {
    SCOPED_TRACE(c.what);
    // The same path is rewritten for each case, and the library created after it starts without
    // the previous case's table.
    Write("tables/Bad.json", c.objects);
    std::vector<std::string> errors;
    ContentLibrary lib(dir.string());
    lib.GetAsset("tables/Bad.json", nullptr, errors);
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    for (const auto& piece : c.expected) EXPECT_NE(errors[0].find(piece), std::string::npos) << errors[0];
  }
}

// The Animator comes before the Pickaxe in the list, so looking for the "Hit" handler must take in
// components that follow the Animator.
TEST_F(MotionContentTest, AnimatorLoadsWhenItsObjectHasTheHandlerListedAfterIt) {
  const auto errors = Load(R"([{"name": "Miner", "components": [
      {"type": "Animator", "controller": "tables/Miner.json"}, {"type": "Pickaxe"}]}])");
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// The look-at scene of this module: loads without errors and runs 300 frames without logging one.
TEST(MotionLookScene, LoadsAndRunsWithoutErrors) {
  {
    // Components register from their own objects: make sure the linker keeps the render ones.
    Camera camera;
    Light light;
  }
  LinkMotionTypes();
  const std::string content = std::string(ORVANE_SOURCE_DIR) + "/content";
  std::vector<std::string> errors;
  ASSERT_TRUE(ProjectSettings::Current().Load(content + "/project.json", errors));
  ContentLibrary lib(content);
  EngineWorld world;
  // The build list and the builder must both be set before LoadScene, which finds the scene by its
  // name. The builder keeps a reference to lib, which outlives the world because it is declared
  // earlier.
  world.Scenes().SetBuildList({{"MotionLook", "scenes/MotionLook.json"}});
  world.Scenes().SetBuilder(
      [&](const BuildEntry& e, auto& roots, auto& errs) { return lib.BuildScene(e, roots, errs); });
  // The counts are shared by the whole process; without the reset, errors logged on purpose or by
  // earlier tests would count here.
  Log::ResetCounts();
  ASSERT_TRUE(world.Scenes().LoadScene("MotionLook"));
  Object* train = world.Find("Train/Car0");
  ASSERT_TRUE(train);
  // Copied before the frames run, since the check below needs the old position. It asks for more
  // than one unit of straight-line displacement, which a train that never started would fail.
  const glm::vec3 trainStart = train->GetTransform().Position();
  world.RunFrames(300);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
  EXPECT_GT(glm::length(train->GetTransform().Position() - trainStart), 1.0f);
  auto* animator = world.FindObjectOfType<Animator>();
  ASSERT_TRUE(animator);
  EXPECT_GT(world.GetSubsystem<AnimatorSystem>().Count(), 0u);
}

}  // namespace
