#include "engine/render/MissingCameraWarning.h"

#include "SceneFixture.h"
#include "game/utils/TestLogCapture.h"

namespace engine {
namespace {

class MissingCameraWarningTest : public SceneFixture {
 protected:
  int Warnings() const {
    return static_cast<int>(std::count_if(log_.lines.begin(), log_.lines.end(), [](const test::LogCapture::Line& l) {
      return l.level == LogLevel::Warning && l.text.find("but no camera") != std::string::npos;
    }));
  }
  test::LogCapture log_;
};

// Renderers without a camera draw nothing but the clear colour: one warning per scene, none for a
// scene that has a camera or nothing to draw.
TEST_F(MissingCameraWarningTest, ASceneWithRenderersAndNoCameraIsWarnedAboutOnce) {
  world_->Scenes().CreateScene("Bare");
  world_->RunFrames(3);
  EXPECT_EQ(Warnings(), 0) << "nothing to draw";
  MakeBlock({0, 0, 5});
  world_->RunFrames(5);
  ASSERT_EQ(Warnings(), 1);
  EXPECT_TRUE(log_.lines.back().text.find("'Bare'") != std::string::npos) << log_.lines.back().text;
  Camera* camera = MakeCamera();
  world_->RunFrames(3);
  world_->Destroy(&camera->GetObject());
  world_->RunFrames(3);
  EXPECT_EQ(Warnings(), 1) << "once per scene";
  world_->Scenes().SetActiveScene(world_->Scenes().CreateScene("Next"));
  world_->RunFrames(2);
  EXPECT_EQ(Warnings(), 2) << "a new scene without a camera is named too";
}

}  // namespace
}  // namespace engine
