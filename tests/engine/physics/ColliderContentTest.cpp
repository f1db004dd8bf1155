// Colliders and rigidbodies read from content: fields by name, bad sizes as load errors.
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using nlohmann::json;

// Wraps the component list in a one-object scene and builds it into roots, with each problem
// appended to the returned list. The path given to BuildObjects is the name that load errors are
// expected to carry.
std::vector<std::string> Load(const json& components, std::vector<std::unique_ptr<engine::Object>>& roots) {
  engine::ContentLibrary library(ORVANE_SOURCE_DIR "/content");
  std::vector<std::string> errors;
  library.BuildObjects({{"objects", {{{"name", "Thing"}, {"components", components}}}}}, "scenes/Test.json", roots,
                       errors);
  return errors;
}

TEST(ColliderContent, FieldsLoadByName) {
  // Declared before roots, so the loaded objects are destroyed while the world still exists.
  engine::EngineWorld world;
  std::vector<std::unique_ptr<engine::Object>> roots;
  const auto errors = Load(json::parse(R"([
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "isTrigger": true},
    {"type": "Rigidbody", "mass": 70, "freezeRotationX": true, "freezeRotationZ": true, "drag": 0.5}
  ])"),
                           roots);
  // The message reads errors[0] only when the assertion fails, which is when the list has an
  // entry.
  ASSERT_TRUE(errors.empty()) << errors[0];
  auto* capsule = roots[0]->GetComponent<engine::CapsuleCollider>();
  auto* rb = roots[0]->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(capsule && rb);
  EXPECT_FLOAT_EQ(capsule->height, 1.8f);
  EXPECT_TRUE(capsule->isTrigger);
  EXPECT_FLOAT_EQ(rb->mass, 70.0f);
  // freezeRotationY is left out of the JSON, so it must keep its default of false while its
  // neighbours are set.
  EXPECT_TRUE(rb->freezeRotationX && !rb->freezeRotationY && rb->freezeRotationZ);
}

TEST(ColliderContent, BadSizesAreLoadErrorsNamingFileAndComponent) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"type": "BoxCollider", "size": [1, 0, 1]}])", "size.y must be > 0 (got 0)"},
      {R"([{"type": "SphereCollider", "radius": -0.5}])", "radius must be > 0 (got -0.5)"},
      {R"([{"type": "CapsuleCollider", "height": 0}])", "height must be > 0 (got 0)"},
      {R"([{"type": "Rigidbody", "mass": 0}])", "mass must be > 0 (got 0)"},
  };
  // Each case gets its own world and a single bad field.
  for (auto [components, message] : cases) {
    engine::EngineWorld world;
    std::vector<std::unique_ptr<engine::Object>> roots;
    const auto errors = Load(json::parse(components), roots);
    // Exactly one error is required, which also makes errors[0] valid below. A failure here ends
    // the whole test, so later cases do not run.
    ASSERT_EQ(errors.size(), 1u) << components;
    EXPECT_NE(errors[0].find("scenes/Test.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
  }
}

}  // namespace
