#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace engine {
namespace {

class UiSystemTest : public UiFixture {};

// Canvases are walked from the lowest sort order up; equal orders keep the order they were
// switched on in, also after one of them goes off and on again.
TEST_F(UiSystemTest, CanvasesAreWalkedBySortOrderAndEqualOrdersKeepTheirTurn) {
  MakeCanvas(2, "Top");
  Object* first = MakeCanvas(0, "First");
  MakeCanvas(1, "Middle");
  MakeCanvas(0, "Second");
  MakeCanvas(-1, "Back");
  auto order = [this] {
    ui.Refresh();
    std::vector<std::string> names;
    for (const UiElement& e : ui.Elements()) names.push_back(e.object->Name());
    return names;
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"Back", "First", "Second", "Middle", "Top"}));
  first->SetActive(false);
  first->SetActive(true);
  EXPECT_EQ(order(), (std::vector<std::string>{"Back", "Second", "First", "Middle", "Top"}));
}

}  // namespace
}  // namespace engine
