#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <memory>
#include <vector>

#include "Recorder.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

using namespace engine;
using test::Calls;
using test::Recorder;

namespace {

// Adds nothing to its base; it exists so that a search for the base type has a subclass to find.
struct Special : Recorder {
  ORVANE_COMPONENT(Special)
};

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

struct ObjectTest : ::testing::Test {
  World world;
  void SetUp() override {
    world.Scenes().CreateScene("Main");
    // The log is static and outlives each world, so entries from an earlier test would otherwise
    // leak into this one.
    Calls().clear();
  }
};

TEST_F(ObjectTest, WorldTransformFollowsParentAndReparentingKeepsOrNotWorldPlacement) {
  Object* parent = world.CreateObject("p");
  parent->GetTransform().SetLocal({10, 0, 0}, glm::quat(glm::radians(glm::vec3(0, 90, 0))), glm::vec3(2));
  Object* child = world.CreateObject("c", parent);
  child->GetTransform().SetLocalPosition({0, 0, 1});
  // Local +z of a parent turned 90 degrees about y points along world +x; scale 2 doubles it.
  EXPECT_TRUE(Near(child->GetTransform().Position(), {12, 0, 0}));

  Object* other = world.CreateObject("o");
  other->GetTransform().SetLocalPosition({0, 5, 0});
  child->SetParent(other, true);
  EXPECT_TRUE(Near(child->GetTransform().Position(), {12, 0, 0}));
  EXPECT_TRUE(Near(child->GetTransform().LocalPosition(), {12, -5, 0}));
  child->SetParent(parent, false);
  EXPECT_TRUE(Near(child->GetTransform().Position(),
                   parent->GetTransform().TransformPoint(child->GetTransform().LocalPosition())));

  child->GetTransform().SetPosition({1, 2, 3});
  EXPECT_TRUE(Near(child->GetTransform().Position(), {1, 2, 3}));
}

// A parentless object taken in as a child either keeps where it stood (position, rotation, scale)
// or keeps its local values and moves with the new parent.
TEST_F(ObjectTest, AddChildKeepsTheWorldPlacementOrTheLocalValuesAsAsked) {
  Object* parent = world.CreateObject("p");
  parent->GetTransform().SetLocal({10, 0, 0}, glm::quat(glm::radians(glm::vec3(0, 90, 0))), glm::vec3(2));
  const glm::vec3 position{1, 2, 3}, scale{4, 4, 4};
  const glm::quat rotation(glm::radians(glm::vec3(30, 0, 0)));
  for (const bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays);
    auto loose = std::make_unique<Object>("c");
    loose->GetTransform().SetLocal(position, rotation, scale);
    const Transform& t = parent->AddChild(std::move(loose), worldPositionStays)->GetTransform();
    if (worldPositionStays) {
      EXPECT_TRUE(Near(t.Position(), position));
      EXPECT_NEAR(glm::abs(glm::dot(t.Rotation(), rotation)), 1.0f, 1e-5f);
      EXPECT_TRUE(Near(t.LossyScale(), scale));
      EXPECT_TRUE(Near(t.LocalScale(), glm::vec3(2)));
    } else {
      EXPECT_TRUE(Near(t.LocalPosition(), position));
      EXPECT_TRUE(Near(t.Position(), parent->GetTransform().TransformPoint(position)));
      EXPECT_TRUE(Near(t.LossyScale(), scale * 2.0f));
    }
  }
}

TEST_F(ObjectTest, ParentMoveDirtiesDescendants) {
  Object* a = world.CreateObject("a");
  Object* b = world.CreateObject("b", a);
  Object* c = world.CreateObject("c", b);
  // Reading c before the move matters: if a world position is cached, a move that failed to reach
  // the grandchild would then show up as a stale zero.
  EXPECT_TRUE(Near(c->GetTransform().Position(), {0, 0, 0}));
  const auto version = c->GetTransform().Version();
  a->GetTransform().SetLocalPosition({0, 3, 0});
  EXPECT_TRUE(Near(c->GetTransform().Position(), {0, 3, 0}));
  EXPECT_NE(c->GetTransform().Version(), version);
}

TEST_F(ObjectTest, ChildLookupByPathAndIndex) {
  Object* a = world.CreateObject("Train");
  Object* b = world.CreateObject("Locomotive", a);
  Object* c = world.CreateObject("BoardArea", b);
  // A path given to an object starts below it and leaves out its own name, while a path given to
  // the world starts with the root's name.
  EXPECT_EQ(a->Find("Locomotive/BoardArea"), c);
  EXPECT_EQ(a->Find("Locomotive/Missing"), nullptr);
  EXPECT_EQ(world.Find("Train/Locomotive"), b);
  EXPECT_EQ(a->GetChild(0), b);
  EXPECT_EQ(a->GetChild(1), nullptr);
}

TEST_F(ObjectTest, SetAsFirstSiblingMovesToTheFrontAndKeepsTheOthersInOrder) {
  Object* parent = world.CreateObject("Holder");
  Object* a = world.CreateObject("a", parent);
  Object* b = world.CreateObject("b", parent);
  Object* c = world.CreateObject("c", parent);
  c->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), c);
  EXPECT_EQ(parent->GetChild(1), a);
  EXPECT_EQ(parent->GetChild(2), b);
  c->SetAsFirstSibling();
  EXPECT_EQ(c->SiblingIndex(), 0);
  EXPECT_EQ(b->SiblingIndex(), 2);
}

TEST_F(ObjectTest, FindByTypeCountsSubclassesAndSkipsInactive) {
  world.CreateObject("a")->AddComponent<Recorder>();
  Object* b = world.CreateObject("b");
  b->AddComponent<Special>();
  Object* off = world.CreateObject("off");
  off->AddComponent<Recorder>();
  off->SetActive(false);
  off->SetTag("Player");
  b->SetTag("Player");
  std::vector<Recorder*> found;
  world.FindObjectsOfType<Recorder>(found);
  // The plain recorder and the subclass make two; the inactive object's recorder joins them only
  // when the second argument is true.
  EXPECT_EQ(found.size(), 2u);
  found.clear();
  world.FindObjectsOfType<Recorder>(found, true);
  EXPECT_EQ(found.size(), 3u);
  // Both off and b carry the tag, but off is inactive and must be passed over.
  EXPECT_EQ(world.FindWithTag("Player"), b);
}

TEST_F(ObjectTest, RefReadsNullAfterDestroyAndSlotReuseDoesNotResurrectIt) {
  Object* a = world.CreateObject("a");
  Ref<Object> ref(a);
  Ref<Recorder> comp(a->AddComponent<Recorder>());
  EXPECT_EQ(ref.Get(), a);
  world.Destroy(a);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  Object* b = world.CreateObject("b");  // may reuse the slot
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<Object>(b));
}

TEST_F(ObjectTest, InstantiateCopiesTreeAndRemapsInternalReferences) {
  Object* outside = world.CreateObject("outside");
  std::unique_ptr<Object> tmpl = std::make_unique<Object>("Wagon");
  Object* door = tmpl->AddChild(std::make_unique<Object>("Door"));
  auto* rootRec = tmpl->AddComponent<Recorder>();
  rootRec->label = "root";
  // One reference points inside the template and the other outside it, so the copy has to treat
  // them differently.
  rootRec->other = Ref<Object>(door);
  auto* doorRec = door->AddComponent<Recorder>();
  doorRec->label = "door";
  doorRec->other = Ref<Object>(outside);
  EXPECT_TRUE(Calls().empty()) << "templates never wake";

  Object* copy = world.Instantiate(*tmpl, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "door.Awake", "door.OnEnable"}));
  auto* copyRec = copy->GetComponent<Recorder>();
  EXPECT_EQ(copyRec->label, "root");
  EXPECT_EQ(copyRec->other.Get(), copy->Find("Door")) << "internal reference points into the copy";
  EXPECT_EQ(copy->Find("Door")->GetComponent<Recorder>()->other.Get(), outside) << "outside reference kept";
  EXPECT_TRUE(Near(copy->GetTransform().Position(), {1, 2, 3}));
  EXPECT_EQ(rootRec->other.Get(), door) << "template untouched";
}

// A list the copies of a template share: each copy reads the template's, and the one written to
// gets its own without touching the template's or the other copies'.
struct SharedLooks : Component {
  ORVANE_COMPONENT(SharedLooks)
  Shared<std::vector<int>> sizes;
  void Reflect(Visitor& v) override { v("sizes", sizes); }
};

TEST_F(ObjectTest, InstantiateSharesASharedListUntilACopyWritesToIt) {
  std::unique_ptr<Object> tmpl = std::make_unique<Object>("Block");
  tmpl->AddComponent<SharedLooks>()->sizes.Edit() = {1, 2, 3};
  const std::vector<int>* theTemplates = &*tmpl->GetComponent<SharedLooks>()->sizes;
  auto* a = world.Instantiate(*tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0))->GetComponent<SharedLooks>();
  auto* b = world.Instantiate(*tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0))->GetComponent<SharedLooks>();
  EXPECT_EQ(&*a->sizes, theTemplates) << "copies read the template's list, not a copy of it";
  EXPECT_EQ(&*b->sizes, theTemplates);
  a->sizes.Edit()[0] = 9;
  EXPECT_EQ(*a->sizes, (std::vector<int>{9, 2, 3}));
  EXPECT_EQ(*b->sizes, (std::vector<int>{1, 2, 3})) << "the other copy keeps the shared one";
  EXPECT_EQ(*tmpl->GetComponent<SharedLooks>()->sizes, (std::vector<int>{1, 2, 3})) << "template untouched";
}

TEST_F(ObjectTest, DestroyedChildDoesNotDangleInParentLookups) {
  Object* a = world.CreateObject("a");
  Object* b = world.CreateObject("b", a);
  world.Destroy(b);
  EXPECT_EQ(a->ChildCount(), 0u);
  EXPECT_EQ(a->Find("b"), nullptr);
}

TEST(EventTest, HandlersAddedOrRemovedDuringARaiseFollowTheSnapshotRule) {
  Event<int> e;
  std::vector<std::string> log;
  Connection second;
  Connection first = e.Add([&](int v) {
    log.push_back("first" + std::to_string(v));
    second.Disconnect();  // removed during the raise: still called this time
    e.Add([&](int w) { log.push_back("late" + std::to_string(w)); });  // added: not called this time
  });
  second = e.Add([&](int v) { log.push_back("second" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));
  log.clear();
  first.Disconnect();
  e.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"late2"}));
}

TEST(EventTest, ScopedConnectionLeavesWithItsOwnerAndHandlerMayRemoveItself) {
  Event<> e;
  int calls = 0;
  {
    ScopedConnection scoped = e.Add([&] { ++calls; });
    e.Raise();
  }
  e.Raise();
  EXPECT_EQ(calls, 1);
  Connection self;
  // The handler disconnects through a variable assigned after Add returns, so the event must not
  // be raised before that assignment.
  self = e.Add([&] {
    ++calls;
    self.Disconnect();
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(e.Count(), 0u);
}

TEST(RandomTest, SeededRangesAreRepeatableAndRespectTheirEnds) {
  // Equal seeds give equal sequences only while both generators get the same calls in the same
  // order, so each draw from a is mirrored on b.
  RandomGenerator a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    const int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    EXPECT_TRUE(v >= 0 && v < 3);
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
  }
  // An empty integer range returns its bound, although the upper end is otherwise excluded.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
