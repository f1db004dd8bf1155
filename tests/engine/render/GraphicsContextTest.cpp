/*
 * Checks that a graphics context can be made, drawn to and read back, and that a failed creation
 * comes back as an error text. The portrait test makes a hidden context at the default size,
 * builds a renderer on it, draws one frame of a mining scene, saves that frame as a PNG and loads
 * it again to check its size. The context has to exist before the renderer, and the frame is saved
 * before the buffers are swapped.
 */
#include "engine/render/GraphicsContext.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "GlFixture.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

TEST(GraphicsContext, UnknownVideoDriverIsAnErrorNotACrash) {
  GraphicsOptions options;
  options.videoDriver = "no-such-driver";
  options.hidden = true;
  std::string error;
  // Creation is meant to fail here, so the test needs no skip and holds on a machine without GL as
  // well.
  EXPECT_EQ(GraphicsContext::Create(options, error), nullptr);
  EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
}

// The scene the look-at screenshot shows: bevelled blocks of stone and ore on grass, props,
// particles and a HUD panel, with shadows, sky and fog.
void DrawMiningScene(Renderer& r, const glm::ivec2& size) {
  const MeshId block = r.CreateMesh(MeshBuilder::BevelledBlock(glm::vec3(0.95f), 0.08f));
  const MeshId ground = r.CreateMesh(MeshBuilder::Plane(200, 200, 4));
  const MeshId post = r.CreateMesh(MeshBuilder::Cylinder(0.15f, 1.5f, 12));
  const MeshId ball = r.CreateMesh(MeshBuilder::Sphere(0.4f, 12, 24));
  const MeshId miner = r.CreateMesh(MeshBuilder::Capsule(0.35f, 1.6f, 16));
  auto material = [&r](glm::vec3 c) {
    MaterialDesc d;
    d.color = glm::vec4(c, 1.0f);
    return r.CreateMaterial(d);
  };
  const MaterialId stone = material({0.55f, 0.55f, 0.6f}), gold = material({0.95f, 0.75f, 0.2f}),
                   grass = material({0.35f, 0.7f, 0.3f}), wood = material({0.6f, 0.4f, 0.25f}),
                   blue = material({0.2f, 0.4f, 0.9f});
  FrameSettings f;
  const glm::vec3 eye(0, 9, 12);
  f.view = glm::lookAt(eye, glm::vec3(0, 0, -14), glm::vec3(0, 1, 0));
  f.projection = CameraMath::Perspective(glm::radians(55.0f), float(size.x) / size.y, 0.3f, 200.0f);
  f.cameraPosition = eye;
  f.viewportSize = size;
  f.fogStart = 25.0f;
  f.fogEnd = 70.0f;
  r.BeginFrame(f);
  r.Submit(ground, grass, glm::mat4(1.0f));
  for (int x = -12; x <= 12; ++x)
    for (int z = -40; z <= 2; ++z) {
      // The clearing spans x from -2 to 2 and z from -7 up, where the miner, post and ball stand.
      // The gaps follow a fixed pattern, so each run draws the same scene: x = 3, z = 1 gives 10,
      // a multiple of 5, and stays empty.
      if ((std::abs(x) < 3 && z > -8) || (x * x + z) % 5 == 0) continue;  // a clearing and some gaps
      const bool ore = (x * 7 + z * 13) % 11 == 0;
      const float height = ((x + z) % 3 == 0) ? 1.0f : 0.0f;
      // A column is one or two blocks high. The extra 0.5 in the transform lifts a block by half a
      // cell, so the lowest one rests on the ground instead of sinking into it.
      for (float y = 0; y <= height; y += 1.0f)
        r.Submit(block, ore ? gold : stone, glm::translate(glm::mat4(1.0f), {x, 0.5f + y, z}));
    }
  r.Submit(miner, blue, glm::translate(glm::mat4(1.0f), {0, 0.8f, -1}));
  r.Submit(post, wood, glm::translate(glm::mat4(1.0f), {1.2f, 0.75f, -3}));
  r.Submit(ball, gold, glm::translate(glm::mat4(1.0f), {-1.0f, 0.4f, -2}));
  for (int i = 0; i < 30; ++i)
    r.SubmitBillboard({0.8f + 0.1f * std::sin(i * 1.3f), 1.0f + 0.05f * i, -1.5f}, glm::vec2(0.2f), 0.2f * i,
                      {1.0f, 0.9f, 0.5f, 0.8f});
  r.Submit2D(Quad2D::FromRect({{20, 20}, {220, 80}}, {0.1f, 0.1f, 0.15f, 0.7f}));
  r.Submit2D(Quad2D::FromRect({{30, 30}, {70, 70}}, {0.95f, 0.75f, 0.2f, 1.0f}));
  r.EndFrame();
}

TEST(GraphicsContext, DefaultPortraitWindowRendersOffscreenAndSavesAShot) {
  std::string error;
  GraphicsOptions options;
  options.hidden = true;
  auto context = GraphicsContext::Create(options, error);
  // The macro leaves the test whether it fails or skips, so the context is not null from here on.
  if (!context) ORVANE_NO_GL_CONTEXT(error);
  EXPECT_EQ(context->DrawableSize(), glm::ivec2(540, 960));
  if (context->IsOffscreen()) {
    EXPECT_FALSE(context->VsyncActive());  // a pbuffer never waits
  }
  auto renderer = Renderer::Create(error);
  ASSERT_NE(renderer, nullptr) << error;
  DrawMiningScene(*renderer, context->DrawableSize());
  // The scene submits hundreds of blocks, so this bound holds only while equal meshes are drawn
  // together as instances.
  EXPECT_LE(renderer->Stats().drawCalls, 30);
  const std::string path = testing::TempDir() + "render_test.png";
  ASSERT_TRUE(renderer->SavePng(path, error)) << error;
  RgbaImage shot;
  ASSERT_TRUE(ImageFile::Load(path, shot, error)) << error;
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  context->SwapBuffers();
  context->ToggleFullscreen();  // whatever the platform says, nothing breaks
}

}  // namespace
}  // namespace engine
