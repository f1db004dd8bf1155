#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"

using namespace engine;
using test::Calls;
using test::Recorder;

namespace {

// Asks for a scene change from inside a frame and notes which scene is active straight afterwards.
struct Loader : Behaviour {
  ORVANE_COMPONENT(Loader)
 public:
  std::string seen;
  void Update() override {
    World::Current().Scenes().LoadScene("Game");
    seen = World::Current().Scenes().ActiveSceneName();
  }
};

// Asks for another scene from its creation step, as a level that sends the player elsewhere does.
struct AwakeLoader : Behaviour {
  ORVANE_COMPONENT(AwakeLoader)
 public:
  void Awake() override { World::Current().Scenes().LoadScene("Game"); }
};

// A builder that makes one root per scene, named after the scene, with a recorder on it.
bool Build(const BuildEntry& e, std::vector<std::unique_ptr<Object>>& roots, std::vector<std::string>& errors) {
  if (e.name == "Broken") {
    errors.push_back("broken");
    return false;
  }
  auto root = std::make_unique<Object>(e.name + "Root");
  root->AddComponent<Recorder>()->label = e.name;
  if (e.name == "Redirect") root->AddComponent<AwakeLoader>();
  roots.push_back(std::move(root));
  return true;
}

struct SceneTest : ::testing::Test {
  World world;
  void SetUp() override {
    world.Scenes().SetBuildList(
        {{"Splash", "scenes/Splash.json"}, {"Game", "scenes/Game.json"}, {"Broken", "x"}, {"Redirect", "r"}});
    world.Scenes().SetBuilder(Build);
    Calls().clear();
  }
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  ASSERT_TRUE(world.Scenes().LoadScene("Splash"));
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Splash");
  Object* keeper = world.CreateObject("Keeper");
  world.Scenes().DontDestroyOnLoad(*keeper);
  ASSERT_TRUE(world.Scenes().LoadScene(1));
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Game");
  EXPECT_EQ(world.Find("SplashRoot"), nullptr);
  EXPECT_NE(world.Find("GameRoot"), nullptr);
  EXPECT_EQ(world.Find("Keeper"), keeper);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Splash.Awake", "Splash.OnEnable", "Splash.OnDisable",
                                               "Splash.OnDestroy", "Game.Awake", "Game.OnEnable"}));
}

// Loading at once would unload the scene whose objects are still being woken; the load waits
// for the end of the next frame instead, even outside a frame.
TEST_F(SceneTest, ALoadAskedForWhileASceneWakesWaitsForTheEndOfTheFrame) {
  ASSERT_TRUE(world.Scenes().LoadScene("Redirect"));
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Redirect");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Redirect.Awake", "Redirect.OnEnable"}));
  world.Step();
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Game");
  EXPECT_EQ(world.Find("RedirectRoot"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
  world.Scenes().LoadScene("Splash");
  world.Scenes().LoadScene("Game", LoadSceneMode::Additive);
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Splash");
  EXPECT_NE(world.Find("SplashRoot"), nullptr);
  EXPECT_NE(world.Find("GameRoot"), nullptr);
  world.Scenes().UnloadScene("Game");
  EXPECT_EQ(world.Find("GameRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadSpreadsOverFramesWithProgress) {
  world.Scenes().LoadScene("Splash");
  auto op = world.Scenes().LoadSceneAsync("Game");
  EXPECT_FALSE(op->isDone);
  // The first step leaves the load part done with nothing to find in the world; the second wakes
  // the scene and makes it active.
  world.Step();
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_EQ(world.Find("GameRoot"), nullptr) << "built but not yet awake";
  world.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Game");
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEnd) {
  world.Scenes().LoadScene("Splash");
  Object* o = world.CreateObject("loader");
  // The loader must survive the scene change it causes, or reading its noted name after the step
  // would touch a destroyed component.
  world.Scenes().DontDestroyOnLoad(*o);
  auto* loader = o->AddComponent<Loader>();
  world.Step();
  EXPECT_EQ(loader->seen, "Splash");
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Game");
}

TEST_F(SceneTest, UnknownOrBrokenSceneFailsAndKeepsTheCurrentOne) {
  world.Scenes().LoadScene("Splash");
  // Three separate failures: a name not in the list, a builder that returns false, and an index
  // past the three entries.
  EXPECT_FALSE(world.Scenes().LoadScene("Nope"));
  EXPECT_FALSE(world.Scenes().LoadScene("Broken"));
  EXPECT_FALSE(world.Scenes().LoadScene(7));
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Splash");
  EXPECT_NE(world.Find("SplashRoot"), nullptr);
}

}  // namespace
