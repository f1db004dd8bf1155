// A watch hears of every change that moves a watched transform in the world (its own, an
// ancestor's) and of its object's layer, once per round, and of nothing about other transforms.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TransformWatch.h"
#include "engine/core/World.h"

namespace {

using engine::Object;
using engine::TransformWatch;
using Ids = std::vector<std::uint32_t>;

struct TransformWatchTest : ::testing::Test {
  engine::World world;
  TransformWatch watch;
  Object* parent = nullptr;
  Object* child = nullptr;
  Object* other = nullptr;

  void SetUp() override {
    world.Scenes().CreateScene("Main");
    parent = world.CreateObject("Parent");
    child = world.CreateObject("Child", parent);
    other = world.CreateObject("Other");
    TransformWatch::Watch(child->GetTransform(), &watch, 7);
  }
  Ids Take() {
    Ids ids;
    watch.Take(ids);
    return ids;
  }
};

TEST_F(TransformWatchTest, EveryKindOfChangeListsTheIdOncePerRound) {
  struct Case {
    const char* what;
    void (*change)(TransformWatchTest&);
  };
  const Case cases[] = {
      {"its own move",
       [](TransformWatchTest& t) {
         t.child->GetTransform().SetLocalPosition({1, 0, 0});
       }},
      {"its parent's move",
       [](TransformWatchTest& t) {
         t.parent->GetTransform().SetLocalScale({2, 2, 2});
       }},
      {"a new parent", [](TransformWatchTest& t) { t.child->SetParent(t.other); }},
      {"its layer", [](TransformWatchTest& t) { t.child->SetLayer(t.child->Layer() + 1); }},
  };
  for (const Case& c : cases) {
    c.change(*this);
    c.change(*this);
    EXPECT_EQ(Take(), Ids{7}) << c.what << ", twice in one round";
    EXPECT_EQ(Take(), Ids{}) << c.what << ": the next round starts empty";
  }
}

TEST_F(TransformWatchTest, ChangesThatMoveNothingWatchedListNothing) {
  other->GetTransform().SetLocalPosition({3, 0, 0});
  child->SetLayer(child->Layer());
  EXPECT_EQ(Take(), Ids{});
  TransformWatch::Watch(child->GetTransform(), nullptr, 0);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(Take(), Ids{}) << "no longer watched";
  EXPECT_EQ(child->GetTransform().WatchId(), 0u);
}

TEST_F(TransformWatchTest, ARenamedTransformIsListedUnderItsNewIdToo) {
  watch.Rename(child->GetTransform(), 9);
  EXPECT_EQ(Take(), Ids{}) << "no change yet";
  child->GetTransform().SetLocalPosition({1, 0, 0});
  watch.Rename(child->GetTransform(), 11);
  EXPECT_EQ(Take(), (Ids{9, 11})) << "the change came under 9, which its watcher may have retired";
  child->GetTransform().SetLocalPosition({2, 0, 0});
  EXPECT_EQ(Take(), Ids{11});
}

}  // namespace
