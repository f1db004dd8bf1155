// The scene graph drawn through the render system on the offscreen context: handedness, face
// winding, sharing of meshes and materials, run-time meshes, particles and the overlay hook.
#include <gtest/gtest.h>

#include <algorithm>

#include "GlFixture.h"
#include "SceneFixture.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// Steps a small world once per image, reads the pixels back and compares chosen ones with colours
// worked out by hand. SetUp builds a fresh world per test, hands a renderer to its render system
// and places one camera with a flat sky, so a pixel that misses the geometry has a known colour.
// Tests add objects through Block, call Frame to draw, and use Project to find the pixel where a
// world point should land. Draw counts and culling come from the renderer's statistics, which
// describe the frame just drawn.
class SceneRenderTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip in the base SetUp returns from that function alone, so without this check the code
    // below would go on to create a renderer.
    if (IsSkipped()) return;
    world_ = std::make_unique<EngineWorld>();
    system_ = &world_->GetSubsystem<RenderSystem>();
    std::string error;
    auto renderer = Renderer::Create(RendererOptions{.shadowMapSize = 512}, error);
    ASSERT_NE(renderer, nullptr) << error;
    system_->AttachRenderer(std::move(renderer));
    // The camera projects into the same size as the image read back, so Project's results index
    // its pixels directly.
    system_->SetScreenSource([] { return glm::ivec2(kWidth, kHeight); });
    camera_ = world_->CreateObject("Camera")->AddComponent<engine::Camera>();
    auto* env = camera_->GetObject().AddComponent<Environment>();
    // One colour for all three sky bands makes the background the same at any height in the image;
    // kSky repeats it and must change with it.
    env->skyTop = env->skyHorizon = env->skyBottom = {0.2f, 0.4f, 0.8f, 1.0f};
    // Expected colours are computed from the surface and the light alone, so fog and shadows are
    // kept out.
    env->fogEnd = env->fogStart = 0.0f;
    env->shadowDistance = 0.0f;
  }
  void TearDown() override { world_.reset(); }

  // Unlit by default, so that a test can compare a pixel with the block's own colour.
  MeshRenderer* Block(const glm::vec3& at, const Color& color, bool lit = false) {
    Object* o = world_->CreateObject("Block");
    o->GetTransform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->color = color;
    r->lit = lit;
    return r;
  }
  RgbaImage Frame() {
    world_->Step();
    return system_->GetRenderer()->ReadPixels();
  }
  glm::vec2 Project(const glm::vec3& p) const { return glm::vec2(camera_->WorldToScreenPoint(p)); }

  std::unique_ptr<EngineWorld> world_;
  RenderSystem* system_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec3 kSky{0.2f, 0.4f, 0.8f};

TEST_F(SceneRenderTest, AnObjectAtPlusXOfACameraLookingDownPlusZIsOnTheRight) {
  Block({2.5f, 0, 10}, kRed);
  const RgbaImage image = Frame();
  const glm::vec2 at = Project({2.5f, 0, 10});
  // Guards the mirror check below: a point left of centre would make it look at the wrong half.
  ASSERT_GT(at.x, kWidth / 2.0f);
  ExpectColor(Pixel(image, at), Bytes(glm::vec3(0.9f, 0.1f, 0.1f)));
  {
    SCOPED_TRACE("nothing mirrored on the left");
    ExpectColor(Pixel(image, {kWidth - at.x, at.y}), Bytes(kSky));
  }
  ExpectColor(Pixel(image, {kWidth / 2.0f, 2}), Bytes(kSky));
}

TEST_F(SceneRenderTest, TheFacesTowardsTheCameraAreTheOnesDrawn) {
  // Light travelling along +z strikes the faces that look back at the camera; if the winding
  // were wrong, the far (unlit) faces would show through instead.
  auto* sun = world_->CreateObject("Sun")->AddComponent<Light>();
  sun->color = {1, 1, 1, 1};
  sun->intensity = 0.7f;
  sun->ambient = {0.2f, 0.2f, 0.2f, 1};
  Block({0, 0, 6}, {0.5f, 0.5f, 0.5f, 1}, true)->mesh = PrimitiveMesh::Cube;
  const RgbaImage image = Frame();
  // Light adds up in linear space: 0.5 becomes about 0.214, times (0.033 ambient + 0.7 sun) gives
  // 0.157, which is about 0.43 back in sRGB. A face with ambient light alone would come out near
  // 0.08, so the two cannot be confused.
  const glm::vec3 expected = LinearToSrgb(SrgbToLinear(glm::vec3(0.5f)) * (SrgbToLinear(glm::vec3(0.2f)) + 0.7f));
  ExpectColor(Pixel(image, Project({0, 0, 5.5f})), Bytes(expected));
}

TEST_F(SceneRenderTest, EqualRenderersShareMeshAndMaterialSoAFieldIsAFewDrawCalls) {
  const Color colours[] = {{0.5f, 0.5f, 0.5f, 1}, {0.8f, 0.6f, 0.2f, 1}, {0.6f, 0.3f, 0.2f, 1}};
  camera_->GetTransform().SetPosition({0, 30, -10});
  camera_->GetTransform().LookAt({0, 0, 25});
  for (int i = 0; i < 3000; ++i) {
    // Sixty columns from x = -30 to 29; dividing by 60.0f keeps the fraction, so z creeps from 0
    // to just under 50 within rows as well as between them.
    MeshRenderer* r = Block({i % 60 - 30.0f, 0, i / 60.0f}, colours[i % 3], true);
    r->mesh = PrimitiveMesh::BevelledBlock;
  }
  for (int i = 0; i < 200; ++i) {
    MeshRenderer* r = Block({i % 20 - 10.0f, 1, i / 20.0f * 4}, kRed, true);
    // Even indices are cylinders and odd ones spheres, 100 of each, which adds two meshes to the
    // blocks' one.
    r->mesh = i % 2 ? PrimitiveMesh::Sphere : PrimitiveMesh::Cylinder;
    r->GetTransform().SetLocalScale(glm::vec3(0.3f));
  }
  auto* sparks = world_->CreateObject("Sparks")->AddComponent<ParticleSystem>();
  sparks->Emit(100);
  Frame();
  const RenderStats& s = system_->GetRenderer()->Stats();
  EXPECT_EQ(s.meshDrawCalls, 3) << "blocks of the three colours in one draw, spheres, cylinders";
  EXPECT_EQ(s.billboards, 100);
  EXPECT_LE(s.drawCalls, 30);
  EXPECT_EQ(s.rejectedSubmits, 0);
  EXPECT_EQ(system_->LastFrame().visible, s.instances);
  // 3200 is the 3000 blocks plus the 200 small shapes, so equality would mean that nothing was
  // culled.
  EXPECT_LT(s.instances, 3200) << "blocks outside the view are culled";
}

TEST_F(SceneRenderTest, RunTimeMeshesUploadWhenTheirRevisionMovesAndMaterialChangesNeedADirtyMark) {
  MeshRenderer* r = Block({0, 0, 6}, kRed);
  r->SetRuntimeMesh(MeshBuilder::Cube(0.5f));
  // One pixel tells the two cubes apart: it lies outside the outline of the first and inside that
  // of the second.
  const glm::vec2 edge = Project({0.6f, 0, 5.5f});
  {
    SCOPED_TRACE("the small cube does not reach this far");
    ExpectColor(Pixel(Frame(), edge), Bytes(kSky));
  }
  r->SetRuntimeMesh(MeshBuilder::Cube(2.0f));
  {
    SCOPED_TRACE("the new mesh is drawn");
    ExpectColor(Pixel(Frame(), edge), Bytes(glm::vec3(0.9f, 0.1f, 0.1f)));
  }

  // Writing the field alone leaves the drawn material as it was; the new colour appears in the
  // first frame after MarkMaterialDirty.
  r->color = {0.1f, 0.9f, 0.1f, 1};
  {
    SCOPED_TRACE("not yet marked");
    ExpectColor(Pixel(Frame(), edge), Bytes(glm::vec3(0.9f, 0.1f, 0.1f)));
  }
  r->MarkMaterialDirty();
  ExpectColor(Pixel(Frame(), edge), Bytes(glm::vec3(0.1f, 0.9f, 0.1f)));
}

TEST_F(SceneRenderTest, OverlayHandlersDrawOnTopOfTheScene) {
  Block({0, 0, 6}, kRed);
  int raised = 0;
  auto link = system_->OnOverlay.Add([&](Renderer& r) {
    ++raised;
    // Covers the whole target in opaque green, so the block's pixel can be green only if the
    // overlay comes after the scene.
    r.Submit2D(Quad2D::FromRect({{0, 0}, {float(kWidth), float(kHeight)}}, {0, 1, 0, 1}));
  });
  const RgbaImage image = Frame();
  EXPECT_EQ(raised, 1);
  ExpectColor(Pixel(image, Project({0, 0, 5.5f})), {0, 255, 0, 255});
  // The handler holds a reference to a local counter, so it is unhooked before that goes out of
  // scope.
  link.Disconnect();
}

// A system drawing pieces of its own: at the renderers' places, with their settings as a look.
TEST_F(SceneRenderTest, WhatASystemSubmitsWithARenderersLookDrawsAsThatRendererAndSharesItsDraws) {
  const glm::vec3 places[] = {{-1.5f, 0.5f, 8.0f}, {0.0f, -1.0f, 9.0f}, {1.6f, 1.2f, 10.0f}};
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 3; ++i) {
    MeshRenderer* r = Block({0, 0, 0}, {0.9f, 0.5f, 0.1f, 1.0f});
    r->mesh = PrimitiveMesh::BevelledBlock;
    // Pitch and height differ per block (0, 10 and 20 degrees; 1.0, 1.3 and 1.6), so a swapped or
    // wrong matrix would change the image.
    r->GetTransform().SetLocal(places[i], glm::quat(glm::radians(glm::vec3(10.0f * i, 25.0f, 5.0f))),
                               {0.8f, 1.0f + 0.3f * i, 0.6f});
    renderers.push_back(r);
  }
  const RgbaImage byRenderers = Frame();
  // Copied out now, because the second frame brings new statistics to compare with it.
  const int draws = system_->GetRenderer()->Stats().meshDrawCalls;
  MeshRenderer look;  // on no object: settings only
  look.mesh = PrimitiveMesh::BevelledBlock;
  look.color = renderers[0]->color;
  look.lit = false;
  std::vector<glm::mat4> matrices;
  for (MeshRenderer* r : renderers) {
    // Matrices are stored by value before the objects are switched off, so the handler does not
    // depend on the inactive ones.
    matrices.push_back(r->GetTransform().WorldMatrix());
    r->GetObject().SetActive(false);
  }
  renderers[1]->GetObject().SetActive(true);  // one renderer stays: the submitted pieces join its draw
  int raised = 0;
  auto link = system_->OnSubmit.Add([&](Renderer& r, const Frustum& view) {
    ++raised;
    const RenderSystem::Look handles = system_->LookOf(look);
    // Index 1 is left out because its renderer is active again and draws itself.
    for (int i : {0, 2})
      if (view.IntersectsBox(handles.bounds, matrices[i])) r.Submit(handles.mesh, handles.material, matrices[i]);
  });
  const RgbaImage bySystem = Frame();
  EXPECT_EQ(raised, 1);
  // Compared exactly, with no colour tolerance: submitted pieces must match the renderers' own
  // drawing in every pixel.
  EXPECT_TRUE(bySystem.pixels == byRenderers.pixels) << "the same pixels";
  EXPECT_EQ(system_->GetRenderer()->Stats().meshDrawCalls, draws) << "one instanced draw for all three";
  link.Disconnect();
}

TEST_F(SceneRenderTest, AMissingTextureIsAnErrorNamingTheFileAndTheBlockStillDraws) {
  std::string logged;
  auto link = Log::OnMessage().Add([&](const LogMessage& m) {
    // Ends each error with a newline, so counting newlines below counts messages.
    if (m.level == LogLevel::Error) logged += std::string(m.text) + "\n";
  });
  Block({0, 0, 6}, kRed)->texture = "textures/nope.png";
  // A second user of the same path shows that the error is not repeated per renderer; at x = 1 it
  // stays clear of the pixel tested below.
  Block({1, 0, 6}, kRed)->texture = "textures/nope.png";
  const RgbaImage image = Frame();
  EXPECT_NE(logged.find("textures/nope.png"), std::string::npos) << logged;
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << "reported once: " << logged;
  // Without its texture the block still shows its plain colour.
  ExpectColor(Pixel(image, Project({0, 0, 5.5f})), Bytes(glm::vec3(0.9f, 0.1f, 0.1f)));
  link.Disconnect();
}

}  // namespace
}  // namespace engine
