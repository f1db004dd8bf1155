/*
 * Checks that dictionaries filled in by designers load from JSON and work, and that a position
 * constraint can be pointed at an object from code. In the first test Reflect ties the JSON keys
 * to the dictionary fields, and a loaded action is then run against a real scene. The second reads
 * the follower only after a step, because that is when the constraint moves it.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/ui/Image.h"
#include "game/utils/PositionConstraintExtensions.h"
#include "game/utils/SerializableDictionary.h"

using namespace KobResources::KobUtils;

namespace {

struct Boards : engine::Behaviour {
  ORVANE_COMPONENT(Boards)
 public:
  StringActionDictionary actions;
  StringImageDictionary images;
  void Reflect(engine::Visitor& v) override {
    v("actions", actions);
    v("images", images);
  }
};
ORVANE_REGISTER_COMPONENT(Boards);

TEST(DesignerDictionariesTest, ActionAndImageDictionariesLoadFromContentAndRun) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Game");
  engine::ContentLibrary library(ORVANE_BINARY_DIR "/content");
  const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"name": "Board", "components": [{"type": "Boards",
      "actions": {"hide": {"calls": [{"target": "Sign", "operation": "SetInactive"}]}},
      "images": {"coin": "Sign"}}]},
    {"name": "Sign", "components": [{"type": "Image"}]}]})");
  std::vector<std::unique_ptr<engine::Object>> roots;
  std::vector<std::string> errors;
  ASSERT_TRUE(library.BuildObjects(scene, "test", roots, errors)) << errors[0];
  Boards& boards = *roots[0]->GetComponent<Boards>();
  // Board names Sign before Sign appears in the JSON, so references may point forward. The entry
  // holds the Image component found on the named object.
  EXPECT_EQ(boards.images["coin"].Get(), roots[1]->GetComponent<engine::Image>());
  // The move hands Sign over to the scene and leaves roots[1] empty, so from here on it is reached
  // through FindRoot. Board stays owned by the list.
  world.Scenes().ActiveScene()->AddRoot(std::move(roots[1]))->RefreshActiveInHierarchy();
  boards.actions["hide"].Invoke();
  EXPECT_FALSE(world.Scenes().ActiveScene()->FindRoot("Sign")->ActiveSelf());
}

TEST(DesignerDictionariesTest, SetConstraintFollowsTheNewObjectWithTheOffset) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Game");
  engine::Object* leader = world.CreateObject("Leader");
  leader->GetTransform().SetPosition({4, 0, 2});
  auto* follower = world.CreateObject("Follower")->AddComponent<engine::PositionConstraint>();
  // Starting switched off shows that SetConstraint also activates the constraint; otherwise the
  // follower would stay where it was.
  follower->constraintActive = false;
  PositionConstraintExtensions::SetConstraint(*follower, *leader, {0, 1, 0});
  ASSERT_EQ(follower->sources.size(), 1u);
  world.Step();
  EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(4, 1, 2));
  leader->GetTransform().SetPosition({0, 0, 0});
  world.Step();
  EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(0, 1, 0));
}

}  // namespace
