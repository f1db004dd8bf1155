// The stack layout: slot positions in every fill order as a table; adding parents, turns and
// snaps; removing leaves a gap that Organize closes; Clear; and limits below 1, refused as content
// and laid out as 1 with one warning at run time.
#include "game/utils/Stack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/EngineWorld.h"
#include "engine/data/ContentLibrary.h"
#include "game/utils/TestLogCapture.h"

using KobResources::KobUtils::FillDirection;
using KobResources::KobUtils::Stack;
using KobResources::KobUtils::StackLimits;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct StackTest : ::testing::Test {
  engine::EngineWorld world;
  engine::Object* rootObject = nullptr;
  Stack* stack = nullptr;

  // The object is off while the component is added, so Stack wakes with its spacing already set.
  // With a spacing of 1 on each axis, expected positions read directly as slot steps.
  StackTest() {
    world.Scenes().CreateScene("Game");
    rootObject = world.CreateObject("Pile");
    rootObject->SetActive(false);
    stack = rootObject->AddComponent<Stack>();
    stack->objDistance = glm::vec3(1.0f);
    rootObject->SetActive(true);
  }
  engine::Object* Item(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
    engine::Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o;
  }
  // Adds with snapping, so each item sits on its slot at once. Names restart at Item0 on each
  // call.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) stack->Add(*Item("Item" + std::to_string(i)), true);
  }
};

TEST_F(StackTest, SlotPositionsFollowTheLimitsAndTheFillOrder) {
  struct Case {
    StackLimits limits;
    FillDirection order;
    int stacked;  // objects in the stack when asked (the mixed order depends on it)
    int index;
    glm::vec3 expected;
  };
  // An index splits into place, row and layer. For limits (2, 2, 3) in XYZ a face holds 2 * 2 = 4,
  // so index 5 is face 1, row 0, place 1: z = 1, y = 0, x = 0.5. The last axis has no upper bound:
  // index 8 in a full 2 x 2 x 2 box gives y = 2.
  const Case cases[] = {
      // An odd row: centre, right, left; the next row above in XZY.
      {{3, 1, 1}, FillDirection::XZY, 0, 0, {0, 0, 0}},
      {{3, 1, 1}, FillDirection::XZY, 0, 1, {1, 0, 0}},
      {{3, 1, 1}, FillDirection::XZY, 0, 2, {-1, 0, 0}},
      {{3, 1, 1}, FillDirection::XZY, 0, 3, {0, 1, 0}},
      {{3, 1, 1}, FillDirection::XZY, 0, 5, {-1, 1, 0}},
      // Longer rows: two right and two left; even rows from the half steps.
      {{5, 1, 1}, FillDirection::XZY, 0, 3, {2, 0, 0}},
      {{5, 1, 1}, FillDirection::XZY, 0, 4, {-2, 0, 0}},
      {{2, 1, 1}, FillDirection::XZY, 0, 0, {-0.5f, 0, 0}},
      {{2, 1, 1}, FillDirection::XZY, 0, 1, {0.5f, 0, 0}},
      {{4, 1, 1}, FillDirection::XZY, 0, 2, {-1.5f, 0, 0}},
      {{4, 1, 1}, FillDirection::XZY, 0, 3, {1.5f, 0, 0}},
      // XZY: rows go along z, full layers rise; XYZ: rows rise, full faces go along z.
      {{2, 3, 2}, FillDirection::XZY, 0, 2, {-0.5f, 0, 1}},
      {{2, 3, 2}, FillDirection::XZY, 0, 4, {-0.5f, 1, 0}},
      {{2, 2, 3}, FillDirection::XYZ, 0, 2, {-0.5f, 1, 0}},
      {{2, 2, 3}, FillDirection::XYZ, 0, 5, {0.5f, 0, 1}},
      // Mixed: XYZ while the box is not full, XZY from then on, for every slot.
      {{2, 2, 2}, FillDirection::XYZ_XZY, 0, 2, {-0.5f, 1, 0}},
      {{2, 2, 2}, FillDirection::XYZ_XZY, 7, 7, {0.5f, 1, 1}},
      {{2, 2, 2}, FillDirection::XYZ_XZY, 8, 8, {-0.5f, 2, 0}},
      {{2, 2, 2}, FillDirection::XYZ_XZY, 8, 2, {-0.5f, 0, 1}},
  };
  for (const Case& c : cases) {
    // Emptied before the limits change, so that Fill starts from zero and the mixed order sees
    // exactly c.stacked objects.
    stack->Clear();
    stack->limits = c.limits;
    stack->fillDirection = c.order;
    Fill(c.stacked);
    ExpectNear(stack->GetPositionByIndex(c.index), c.expected,
               "limits " + std::to_string(c.limits.x) + std::to_string(c.limits.y) + std::to_string(c.limits.z) +
                   " order " + std::to_string(static_cast<int>(c.order)) + " stacked " + std::to_string(c.stacked) +
                   " index " + std::to_string(c.index));
  }
}

TEST_F(StackTest, TheSpacingScalesEachAxis) {
  stack->limits = {3, 2, 2};
  stack->objDistance = {0.5f, 2.0f, 3.0f};
  stack->fillDirection = FillDirection::XYZ;
  // A face holds 3 * 2 = 6 and a row 3, so index 10 is one face, one row and one place on: steps
  // (1, 1, 1), scaled to (0.5, 2, 3).
  ExpectNear(stack->GetPositionByIndex(6 + 3 + 1), {0.5f, 2.0f, 3.0f}, "second face, second row, right");
}

TEST_F(StackTest, AddParentsTurnsAndSnapsAndTheNextSlotMovesOn) {
  stack->limits = {3, 1, 1};
  rootObject->GetTransform().SetPosition({10, 0, 5});
  rootObject->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  engine::Object* a = Item("A", {1, 2, 3});
  stack->Add(*a, true);
  EXPECT_EQ(a->Parent(), rootObject);
  ExpectNear(a->GetTransform().LocalPosition(), {0, 0, 0}, "first slot");
  EXPECT_NEAR(glm::dot(a->GetTransform().Rotation(), rootObject->GetTransform().Rotation()), 1.0f, 1e-5f);
  ExpectNear(stack->NextLocalPosition(), {1, 0, 0}, "next slot");
  // Turned by the root's 90 degrees about y, the slot (1, 0, 0) would land at (10, 0, 4); the
  // expected x of 11 shows that only the root's position is added.
  ExpectNear(stack->NextPosition(), {11, 0, 5}, "the root's position plus the slot, unturned");

  engine::Object* b = Item("B", {4, 5, 6});
  // Without the snap the item still counts at once, so the next slot moves on to the third place
  // while B is away from its own.
  stack->Add(*b, false);
  ExpectNear(b->GetTransform().Position(), {4, 5, 6}, "left where it was, to fly to its slot");
  EXPECT_EQ(stack->Count(), 2);
  ExpectNear(stack->NextLocalPosition(), {-1, 0, 0}, "third slot");
  stack->Organize();
  ExpectNear(b->GetTransform().LocalPosition(), {1, 0, 0}, "organised onto its slot");
}

TEST_F(StackTest, RemovingLeavesAGapThatOrganizeClosesAndClearDetachesAll) {
  stack->limits = {3, 1, 1};
  Fill(3);
  engine::Object* middle = stack->Get(1);
  const glm::vec3 stood = middle->GetTransform().Position();
  EXPECT_EQ(stack->RemoveAt(1, false), middle);
  EXPECT_EQ(middle->Parent(), nullptr);
  ExpectNear(middle->GetTransform().Position(), stood, "detached where it stood");
  // The third item now has index 1 but still stands on the left slot it was given as index 2.
  ExpectNear(stack->Get(1)->GetTransform().LocalPosition(), {-1, 0, 0}, "the gap stays");
  // The next slot follows from the count alone: two items left means index 2, the left place. That
  // is where the remaining item still stands, so call Organize before adding if the two must not
  // overlap.
  ExpectNear(stack->NextLocalPosition(), {-1, 0, 0}, "the next slot is recomputed");
  stack->Organize();
  ExpectNear(stack->Get(1)->GetTransform().LocalPosition(), {1, 0, 0}, "the gap is closed");
  // Two items are left, so 5 and -1 are both out of range; each gives null and leaves the stack as
  // it was.
  EXPECT_EQ(stack->RemoveAt(5, true), nullptr);
  EXPECT_EQ(stack->RemoveAt(-1, true), nullptr);

  engine::Object* first = stack->Get(0);
  stack->Clear();
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_EQ(first->Parent(), nullptr);
  EXPECT_EQ(rootObject->ChildCount(), 0u);
  ExpectNear(stack->NextLocalPosition(), {0, 0, 0}, "back to slot 0");
}

TEST_F(StackTest, LimitsBelowOneAreLaidOutAsOneWithOneWarning) {
  // Capturing starts before the limits are set, so the count below covers the whole fill and the
  // calls after it.
  test::LogCapture log;
  stack->limits = {0, 2, -3};
  stack->fillDirection = FillDirection::XYZ;
  Fill(3);
  // With limits (1, 2, 1) in XYZ, index 1 is the second row (y = 1), and index 2 starts the next
  // face (z = 1), as a face holds only 1 * 2 items.
  ExpectNear(stack->Get(1)->GetTransform().LocalPosition(), {0, 1, 0}, "as limits (1, 2, 1)");
  ExpectNear(stack->Get(2)->GetTransform().LocalPosition(), {0, 0, 1}, "as limits (1, 2, 1)");
  EXPECT_EQ(stack->Limits(), (StackLimits{1, 2, 1}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("limits (0, 2, -3)"));
}

TEST(StackContentTest, LimitsBelowOneAreAContentError) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder; the
  // removal below clears what an earlier run with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("stack_content_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  // build.json names the scene file to check. Each temporary stream closes at the end of its
  // statement, so both files are complete before the library reads them.
  std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["scenes/Piles.json"]})";
  std::ofstream(dir / "scenes/Piles.json")
      << R"({"objects": [{"name": "Good", "components": [{"type": "Stack", "limits": {"x": 3, "y": 1, "z": 2}}]},
                         {"name": "Flat", "components": [{"type": "Stack", "limits": {"x": 3, "y": 0, "z": 2}}]}]})";
  engine::ContentLibrary library(dir.string());
  std::vector<std::string> errors;
  library.ValidateAll(errors);
  // The messages are already held in errors, so the folder can go before the checks, and a failed
  // check leaves nothing behind.
  fs::remove_all(dir);
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  EXPECT_NE(all.find("scenes/Piles.json"), std::string::npos) << all;
  EXPECT_NE(all.find("limits must be 1 or more"), std::string::npos) << all;
  // Only the object with y = 0 may be reported; the valid one beside it must not appear in the
  // text.
  EXPECT_EQ(all.find("Good"), std::string::npos) << all;
}

}  // namespace
