/*
 * Moves a camera around a sign and checks after each frame that the sign's forward axis points at
 * it and that the sign is not upside down.
 */
#include "game/train/CameraLooker.h"

#include <gtest/gtest.h>

#include "game/mining/ContentWorld.h"

namespace {

TEST(CameraLooker, LateInTheFrameItsForwardAxisPointsAtTheCameraWithTheCamerasUp) {
  mining_test::ContentWorld w;
  ASSERT_TRUE(w.Load("Looker", nlohmann::json::parse(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Sign", "position": [6, 0, 8], "components": [{"type": "CameraLooker"}]}]})")));
  engine::Object& sign = *w.world.Find("Sign");
  engine::Object& cam = *w.world.Find("Cam");
  // The second place is straight above the sign, where forward is parallel to the world's up; the
  // two up axes may then be square, hence a limit just under zero.
  for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(6, 10, 8), glm::vec3(-4, 2, 20)}) {
    cam.GetTransform().SetPosition(at);
    w.Frame();
    const glm::vec3 to = glm::normalize(at - sign.GetTransform().Position());
    EXPECT_NEAR(glm::distance(sign.GetTransform().Forward(), to), 0.0f, 1e-4f);
    EXPECT_GE(glm::dot(sign.GetTransform().Up(), cam.GetTransform().Up()), -1e-4f) << "upright";
  }
}

}  // namespace
