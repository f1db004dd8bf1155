// The Spinner of the README's "Writing your first component", loaded from its template as the game
// loads content and played for whole seconds of frames.
#include "examples/spinner/Spinner.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/data/ContentLibrary.h"
#include "support/TempDir.h"

namespace {

const std::string kContent = ORVANE_SOURCE_DIR "/examples/spinner/content";

// The Windmill turns 45 degrees a second about z: after one game second its sails, 2 units up,
// have swung towards -x. A paused clock stops it, a doubled one turns it twice as far.
TEST(Spinner, TheWindmillTurnsAsFarAsItsSpeedAndTheGameClockSay) {
  const struct {
    float timeScale;
    float degrees;  // about z after 60 frames of 1/60 s
  } cases[] = {{1.0f, 45.0f}, {0.0f, 0.0f}, {2.0f, 90.0f}};
  engine::ContentLibrary library(kContent);
  std::vector<std::string> errors;
  const engine::Object* windmill = library.GetTemplate("templates/Windmill.json", errors);
  ASSERT_NE(windmill, nullptr) << errors.front();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeScale);
    engine::EngineWorld world;
    world.Clock().timeScale = c.timeScale;
    engine::Object* copy = world.Instantiate(*windmill);
    world.RunFrames(60);
    const float radians = glm::radians(c.degrees);
    const glm::vec3 sails = copy->Find("Sails")->GetTransform().Position();
    EXPECT_NEAR(sails.x, -2.0f * std::sin(radians), 1e-4f);
    EXPECT_NEAR(sails.y, 2.0f * std::cos(radians), 1e-4f);
    EXPECT_NEAR(sails.z, 0.0f, 1e-4f);
  }
}

// A zero axis would fill the rotation with NaN; the content check refuses it, naming the file.
TEST(Spinner, AZeroAxisIsAContentErrorThatNamesTheFile) {
  test_support::TempDir dir("spinner_content");
  std::filesystem::create_directories(dir.Path() / "templates");
  std::ofstream(dir / "templates/Still.json")
      << R"({"name": "Still", "components": [{"type": "Spinner", "axis": [0, 0, 0]}]})";
  engine::ContentLibrary library(dir.Path().string());
  std::vector<std::string> errors;
  EXPECT_EQ(library.GetTemplate("templates/Still.json", errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("templates/Still.json"), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("axis must not be [0, 0, 0]"), std::string::npos) << errors.front();
}

}  // namespace
