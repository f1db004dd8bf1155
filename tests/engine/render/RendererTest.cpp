/*
 * Draws small scenes with the real renderer, reads the pixels back and compares chosen ones with
 * colours worked out on the CPU, and checks the renderer's counters to see how the work was
 * batched. Draw runs a whole frame around a test's submissions; the test finds its pixel by
 * projecting a world point through the frame's own camera. The context and the renderer are shared
 * by the whole suite, so tests destroy the meshes, materials and textures they create. The
 * counters describe the latest frame and are read before the next one is drawn.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "GlFixture.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

class RendererTest : public GlFixture {
 protected:
  // Calls the submissions between BeginFrame and EndFrame, then reads the finished picture. With
  // the default argument nothing is submitted and the frame shows the sky alone.
  RgbaImage Draw(
      const FrameSettings& frame, const std::function<void()>& submit = [] {}) {
    renderer_->BeginFrame(frame);
    submit();
    renderer_->EndFrame();
    return renderer_->ReadPixels();
  }
};

TEST_F(RendererTest, SkyFillsTheTopRowWithItsZenithSide) {
  FrameSettings f = Frame();
  // With zenith and horizon equal the upper half has a single colour, so the check does not depend
  // on how the gradient is shaped.
  f.skyTop = f.skyHorizon = {0.2f, 0.4f, 0.8f};
  f.skyBottom = {0.1f, 0.1f, 0.1f};
  const RgbaImage flat = Draw(f);
  ASSERT_EQ(flat.width, kWidth);
  ASSERT_EQ(flat.height, kHeight);
  // An sRGB colour that is only passed through comes out as it went in.
  for (int x : {0, kWidth / 2, kWidth - 1}) ExpectColor(Pixel(flat, {x, 0}), Bytes(f.skyTop));

  f.skyHorizon = {1.0f, 1.0f, 1.0f};
  const RgbaImage graded = Draw(f);
  // The camera looks level, so the horizon lies at half the height and the row just above it still
  // belongs to the sky side. The top row is about 30 degrees up, between horizon and zenith, so
  // the test asks for a clear difference there and not for an exact colour.
  const glm::ivec4 top = Pixel(graded, {kWidth / 2, 0}), middle = Pixel(graded, {kWidth / 2, kHeight / 2 - 1});
  ExpectColor(middle, Bytes(f.skyHorizon), 6);               // looking at the horizon
  EXPECT_LT(top.r, middle.r - 40);                           // the top row leans to the zenith
  EXPECT_GT(Pixel(graded, {kWidth / 2, kHeight - 1}).r, 0);  // below the horizon: ground side
  EXPECT_LT(Pixel(graded, {kWidth / 2, kHeight - 1}).r, middle.r);
}

TEST_F(RendererTest, LitRedCubeShowsLambertColourAtItsCentre) {
  const MeshId cube = renderer_->CreateMesh(MeshBuilder::Cube(1.0f));
  MaterialDesc desc;
  desc.color = {0.8f, 0.1f, 0.1f, 1.0f};
  const MaterialId red = renderer_->CreateMaterial(desc);
  FrameSettings f = Frame();
  f.lightDirection = {0, 0, -1};  // straight onto the face the camera sees
  f.lightColor = glm::vec3(1.0f);
  f.lightIntensity = 0.6f;
  f.ambient = glm::vec3(0.3f);
  const RgbaImage image = Draw(f, [&] { renderer_->Submit(cube, red, glm::mat4(1.0f)); });
  // Lighting is computed in linear space: the colour and the ambient light are converted from sRGB
  // first, while the intensity is a plain factor. The light meets the face head on, so the cosine
  // is 1 and drops out. The sum goes back to sRGB before it is compared with the stored pixel.
  const glm::vec3 lit = SrgbToLinear(glm::vec3(desc.color)) * (SrgbToLinear(f.ambient) + glm::vec3(f.lightIntensity));
  const glm::vec2 centre = glm::vec2(Camera(f).WorldToScreen({0, 0, 0.5f}));
  ExpectColor(Pixel(image, centre), Bytes(LinearToSrgb(lit)));
  EXPECT_EQ(renderer_->Stats().meshDrawCalls, 1);

  // Unlit draws the material colour itself.
  desc.lit = false;
  const MaterialId flat = renderer_->CreateMaterial(desc);
  const RgbaImage unlit = Draw(f, [&] { renderer_->Submit(cube, flat, glm::mat4(1.0f)); });
  ExpectColor(Pixel(unlit, centre), Bytes(glm::vec3(desc.color)));
  renderer_->DestroyMaterial(red);
  renderer_->DestroyMaterial(flat);
  renderer_->DestroyMesh(cube);
}

TEST_F(RendererTest, BlockThrowsAShadowOnTheGround) {
  const MeshId ground = renderer_->CreateMesh(MeshBuilder::Plane(20, 20, 1));
  const MeshId block = renderer_->CreateMesh(MeshBuilder::Cube(1.5f));
  const MaterialId grey = renderer_->CreateMaterial(MaterialDesc{});
  FrameSettings f = Frame({0, 7, 7});
  f.lightDirection = {0, -1, 0};
  f.shadowDistance = 30.0f;
  const RgbaImage image = Draw(f, [&] {
    renderer_->Submit(ground, grey, glm::mat4(1.0f));
    // The cube hangs with its underside at 1.75, so the camera can see the ground below it. Under
    // the vertical light its shadow covers 0.75 to each side of the origin: the first sampled
    // point, at x = 0, lies in it, and the second, at x = 2.5, lies outside.
    renderer_->Submit(block, grey, glm::translate(glm::mat4(1.0f), {0, 2.5f, 0}));
  });
  const CameraMath camera = Camera(f);
  const glm::ivec4 under = Pixel(image, glm::vec2(camera.WorldToScreen({0, 0, 0.3f})));
  const glm::ivec4 open = Pixel(image, glm::vec2(camera.WorldToScreen({2.5f, 0, 0.3f})));
  EXPECT_LT(under.r, open.r - 40) << "shadowed " << under.r << ", lit " << open.r;
  // Ground and block are different meshes, so each takes a draw of its own in the shadow pass.
  EXPECT_EQ(renderer_->Stats().shadowDrawCalls, 2);

  // Not receiving shadows: the same spot is as bright as the open ground.
  MaterialDesc noShadow;
  noShadow.receiveShadows = false;
  const MaterialId bright = renderer_->CreateMaterial(noShadow);
  // Only the ground's material changes. The block still casts its shadow, so an even ground shows
  // that the receiving side ignores it.
  const RgbaImage unshadowed = Draw(f, [&] {
    renderer_->Submit(ground, bright, glm::mat4(1.0f));
    renderer_->Submit(block, grey, glm::translate(glm::mat4(1.0f), {0, 2.5f, 0}));
  });
  ExpectColor(Pixel(unshadowed, glm::vec2(camera.WorldToScreen({0, 0, 0.3f}))), open);
  for (MaterialId m : {grey, bright}) renderer_->DestroyMaterial(m);
  for (MeshId m : {ground, block}) renderer_->DestroyMesh(m);
}

TEST_F(RendererTest, FogHidesDistantGeometry) {
  const MeshId cube = renderer_->CreateMesh(MeshBuilder::Cube(1.0f));
  MaterialDesc desc;
  desc.color = {1, 0, 0, 1};
  const MaterialId red = renderer_->CreateMaterial(desc);
  FrameSettings f = Frame();
  f.fogColor = {0.5f, 0.6f, 0.7f};
  f.fogStart = 10.0f;
  f.fogEnd = 20.0f;
  // Scaled by 8, the cube's front face lies at z = -26, which is 31 units from the camera and well
  // past the fog's end at 20. It still fills the middle of the picture, so no red may be left
  // there.
  const glm::mat4 far = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, -30}), glm::vec3(8));
  const RgbaImage image = Draw(f, [&] { renderer_->Submit(cube, red, far); });
  ExpectColor(Pixel(image, {kWidth / 2, kHeight / 2}), Bytes(f.fogColor));
  renderer_->DestroyMaterial(red);
  renderer_->DestroyMesh(cube);
}

// An instance at the origin starts its glint period at time 0; the band crosses the face's
// centre about 0.16 s in and is gone for the rest of the 2.4 s period.
TEST_F(RendererTest, GlintSweepsALightBandOverTheInstanceOncePerPeriod) {
  const MeshId cube = renderer_->CreateMesh(MeshBuilder::Cube(1.0f));
  MaterialDesc desc;
  desc.color = {0.3f, 0.2f, 0.1f, 1.0f};
  // Unlit, so that the glint is the one thing that can change the pixel.
  desc.lit = false;
  const MaterialId plain = renderer_->CreateMaterial(desc);
  desc.glint = 1.0f;
  const MaterialId glinting = renderer_->CreateMaterial(desc);
  FrameSettings f = Frame();
  const glm::vec2 centre = glm::vec2(Camera(f).WorldToScreen({0, 0, 0.5f}));
  const glm::ivec4 base = Bytes(glm::vec3(desc.color));
  struct Case {
    double time;
    MaterialId material;
    bool brighter;
  };
  // The second case is a hundred periods later, at 240.163 s, and must show the band in the same
  // place: the phase may not lose precision as the time grows. At 1.2 s the band has passed, and
  // the plain material must not show one at the moment when the other does.
  for (const Case& c : {Case{0.163, glinting, true}, Case{0.163 + MaterialDesc::kGlintPeriod * 100, glinting, true},
                        Case{1.2, glinting, false}, Case{0.163, plain, false}}) {
    f.time = c.time;
    const RgbaImage image = Draw(f, [&] { renderer_->Submit(cube, c.material, glm::mat4(1.0f)); });
    const glm::ivec4 p = Pixel(image, centre);
    // Blue is the weakest channel of the base colour, about 26 of 255, so it has the most room to
    // rise when light is added.
    if (c.brighter)
      EXPECT_GT(p.b, base.b + 150) << c.time;
    else
      ExpectColor(p, base);
    // The glint belongs to the normal mesh draw and adds no pass.
    EXPECT_EQ(renderer_->Stats().meshDrawCalls, 1);
  }
  renderer_->DestroyMaterial(plain);
  renderer_->DestroyMaterial(glinting);
  renderer_->DestroyMesh(cube);
}

TEST_F(RendererTest, ThousandEqualCubesAreOneInstancedDraw) {
  const MeshId cube = renderer_->CreateMesh(MeshBuilder::Cube(0.2f));
  const MaterialId stone = renderer_->CreateMaterial(MaterialDesc{});
  FrameSettings f = Frame({0, 20, 30});
  f.shadowDistance = 40.0f;
  // The cubes form a grid of 40 by 25, with x from -20 to 19 and z from -12 to 12. Mesh and
  // material are the same for all, which lets them share a draw.
  Draw(f, [&] {
    for (int i = 0; i < 1000; ++i)
      renderer_->Submit(cube, stone, glm::translate(glm::mat4(1.0f), {i % 40 - 20, 0, i / 40 - 12}));
  });
  const RenderStats& s = renderer_->Stats();
  EXPECT_EQ(s.meshDrawCalls, 1);
  EXPECT_EQ(s.shadowDrawCalls, 1);
  EXPECT_EQ(s.instances, 1000);
  EXPECT_EQ(s.drawCalls, 3);  // shadow, sky, cubes
  // Twelve triangles for each cube and one for the sky. The shadow pass draws the cubes again, but
  // its triangles are not part of this count.
  EXPECT_EQ(s.triangles, 1000 * 12 + 1);
  renderer_->DestroyMaterial(stone);
  renderer_->DestroyMesh(cube);
}

TEST_F(RendererTest, CubesOfManyColoursAreOneDrawEachInItsOwnColour) {
  const MeshId cube = renderer_->CreateMesh(MeshBuilder::Cube(1.0f));
  const glm::vec3 colours[] = {{0.9f, 0.1f, 0.1f}, {0.1f, 0.8f, 0.2f}, {0.2f, 0.3f, 0.9f}};
  std::vector<MaterialId> materials;
  for (const glm::vec3& c : colours) {
    MaterialDesc desc;
    desc.color = glm::vec4(c, 1.0f);
    // Without lighting the pixel must equal the material's colour, so a mix-up between instances
    // shows directly.
    desc.lit = false;
    materials.push_back(renderer_->CreateMaterial(desc));
  }
  const FrameSettings f = Frame({0, 0, 8});
  const float xs[] = {-1.5f, 0.0f, 1.5f};
  const RgbaImage image = Draw(f, [&] {
    for (int i = 0; i < 3; ++i) renderer_->Submit(cube, materials[i], glm::translate(glm::mat4(1.0f), {xs[i], 0, 0}));
  });
  // Three materials still make one draw, so the colour has to travel with each instance and cannot
  // be a setting of the whole draw.
  EXPECT_EQ(renderer_->Stats().meshDrawCalls, 1);
  EXPECT_EQ(renderer_->Stats().shadowDrawCalls, 0);
  for (int i = 0; i < 3; ++i)
    ExpectColor(Pixel(image, glm::vec2(Camera(f).WorldToScreen({xs[i], 0, 0.5f}))), Bytes(colours[i]));

  // A colour changed afterwards travels with the next frame's instances.
  ASSERT_TRUE(renderer_->SetMaterialColor(materials[1], {1.0f, 1.0f, 0.0f, 1.0f}));
  const RgbaImage changed = Draw(f, [&] {
    renderer_->Submit(cube, materials[1], glm::translate(glm::mat4(1.0f), {xs[1], 0, 0}));
  });
  ExpectColor(Pixel(changed, glm::vec2(Camera(f).WorldToScreen({xs[1], 0, 0.5f}))), {255, 255, 0, 255});
  for (MaterialId m : materials) renderer_->DestroyMaterial(m);
  renderer_->DestroyMesh(cube);
}

TEST_F(RendererTest, QuadsDrawInTheirRectsClippedAndTextured) {
  const std::uint8_t halves[] = {255, 0, 0, 255, 0, 255, 0, 255};  // 2x1: red | green
  const TextureId texture = renderer_->CreateTexture(2, 1, halves, TextureFilter::Nearest);
  ASSERT_FALSE(texture.IsNull());
  Quad2D clipped = Quad2D::FromRect({{100, 10}, {170, 60}}, {1, 1, 0, 1});
  // The clip keeps the left 30 of the rectangle's 70 pixels: x = 120 is drawn, while x = 150 lies
  // inside the rectangle but is cut off.
  clipped.clip = Rect2D{{100, 10}, {130, 60}};
  Quad2D rotated = Quad2D::FromRect({{0, 0}, {1, 1}}, {0, 0, 1, 1});
  // The corners run round the shape: top, right, bottom, left. The point (45, 205) tested below is
  // inside the diamond's bounding box but outside the diamond, so a renderer that filled the box
  // would fail.
  rotated.corners = {glm::vec2(90, 200), {140, 250}, {90, 300}, {40, 250}};  // a diamond
  const FrameSettings f = Frame();
  const RgbaImage image = Draw(f, [&] {
    renderer_->Submit2D(Quad2D::FromRect({{10, 20}, {50, 60}}, {0.2f, 0.9f, 0.4f, 1}));
    renderer_->Submit2D(Quad2D::FromRect({{10, 100}, {90, 140}}, glm::vec4(1), texture));
    renderer_->Submit2D(clipped);
    renderer_->Submit2D(rotated);
  });
  // The expected bytes are the colour times 255, rounded: 0.2 gives 51, 0.9 gives 230 and 0.4
  // gives 102.
  ExpectColor(Pixel(image, {30, 40}), {51, 230, 102, 255});
  EXPECT_NE(Pixel(image, {30, 70}), glm::ivec4(51, 230, 102, 255));  // just below the rect
  ExpectColor(Pixel(image, {20, 120}), {255, 0, 0, 255});            // left half of the texture
  ExpectColor(Pixel(image, {80, 120}), {0, 255, 0, 255});
  ExpectColor(Pixel(image, {120, 30}), {255, 255, 0, 255});          // inside the clip
  EXPECT_NE(Pixel(image, {150, 30}), glm::ivec4(255, 255, 0, 255));  // cut off by it
  ExpectColor(Pixel(image, {90, 250}), {0, 0, 255, 255});            // diamond centre
  EXPECT_NE(Pixel(image, {45, 205}), glm::ivec4(0, 0, 255, 255));    // its bounding box corner
  EXPECT_EQ(renderer_->Stats().quads2D, 4);
  renderer_->DestroyTexture(texture);
}

// Text and icons alternate between the font page and the sprite atlas: one draw for both.
TEST_F(RendererTest, QuadsOfTwoTexturesAndPlainOnesShareADrawEachShowingItsOwn) {
  const std::uint8_t red[] = {255, 0, 0, 255}, blue[] = {0, 0, 255, 255};
  const TextureId a = renderer_->CreateTexture(1, 1, red), b = renderer_->CreateTexture(1, 1, blue);
  const RgbaImage image = Draw(Frame(), [&] {
    for (int i = 0; i < 6; ++i) {
      const float x = 10.0f + 30.0f * static_cast<float>(i);
      // Neighbouring quads never use the same texture: the order is red, blue, none, and then
      // again. A renderer that started a new draw at each change of texture would need six for the
      // quads.
      const TextureId t = i % 3 == 0 ? a : (i % 3 == 1 ? b : TextureId{});
      renderer_->Submit2D(
          Quad2D::FromRect({{x, 10}, {x + 20, 30}}, i % 3 == 2 ? glm::vec4(0, 1, 0, 1) : glm::vec4(1), t));
    }
  });
  const RenderStats& stats = renderer_->Stats();
  EXPECT_EQ(stats.drawCalls, 2);  // the sky and the quads
  const glm::ivec4 expected[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}};
  // The quads start every 30 pixels and are 20 wide, so x = 20 + 30 * i is the middle of each.
  for (int i = 0; i < 6; ++i) ExpectColor(Pixel(image, {20 + 30 * i, 20}), expected[i % 3]);
  renderer_->DestroyTexture(a);
  renderer_->DestroyTexture(b);
}

TEST_F(RendererTest, BillboardsAndTransparentMeshesBlendOverTheScene) {
  const MeshId quad = renderer_->CreateMesh(MeshBuilder::Quad(2, 2));
  MaterialDesc glass;
  glass.color = {1, 1, 1, 0.5f};
  glass.lit = false;
  glass.transparent = true;
  const MaterialId glassId = renderer_->CreateMaterial(glass);
  FrameSettings f = Frame();
  // Over black the blend leaves just the glass's own share: white at alpha 0.5 gives 0.5 * 255,
  // about 128. Any other sky colour would add to the expected value.
  f.skyTop = f.skyHorizon = f.skyBottom = glm::vec3(0.0f);
  const RgbaImage image = Draw(f, [&] {
    renderer_->Submit(quad, glassId, glm::translate(glm::mat4(1.0f), {0, 1.5f, 0}));
    // All hundred sit at one place and are opaque red, so the pixel in the middle is red whichever
    // is drawn last. Their differing third argument must not split the batch.
    for (int i = 0; i < 100; ++i) renderer_->SubmitBillboard({0, -1.5f, 0}, {0.5f, 0.5f}, 0.1f * i, {1, 0, 0, 1});
  });
  const CameraMath camera = Camera(f);
  // Half white over black, blended in sRGB as the pixel stores it.
  ExpectColor(Pixel(image, glm::vec2(camera.WorldToScreen({0, 1.5f, 0}))), {128, 128, 128, 255}, 4);
  ExpectColor(Pixel(image, glm::vec2(camera.WorldToScreen({0, -1.5f, 0}))), {255, 0, 0, 255});
  EXPECT_EQ(renderer_->Stats().billboards, 100);
  EXPECT_EQ(renderer_->Stats().drawCalls, 3);  // sky, glass, one billboard batch
  renderer_->DestroyMaterial(glassId);
  renderer_->DestroyMesh(quad);
}

TEST_F(RendererTest, StaleHandlesAreSkippedAndCounted) {
  const MeshId cube = renderer_->CreateMesh(MeshBuilder::Cube(1.0f));
  const MaterialId m = renderer_->CreateMaterial(MaterialDesc{});
  renderer_->DestroyMesh(cube);
  const MeshId reused = renderer_->CreateMesh(MeshBuilder::Quad(1, 1));
  // The new mesh takes over the freed slot, so the old handle has the same index as a live mesh.
  // Without this the test would not show that a handle is told apart by more than its index.
  ASSERT_EQ(reused.index, cube.index);
  Draw(Frame(), [&] {
    renderer_->Submit(cube, m, glm::mat4(1.0f));
    renderer_->Submit(MeshId{}, m, glm::mat4(1.0f));
    renderer_->Submit(reused, MaterialId{}, glm::mat4(1.0f));
    renderer_->Submit(reused, m, glm::mat4(1.0f));
  });
  // The old mesh, the null mesh and the null material are each refused; the fourth submission is
  // valid and is the one instance drawn.
  EXPECT_EQ(renderer_->Stats().rejectedSubmits, 3);
  EXPECT_EQ(renderer_->Stats().instances, 1);
  EXPECT_FALSE(renderer_->UpdateMesh(cube, MeshBuilder::Cube(1.0f)));
  EXPECT_FALSE(renderer_->SetMaterialColor(MaterialId{}, glm::vec4(1)));
  // A handle that was never given out has size zero, which callers can test for.
  EXPECT_EQ(renderer_->TextureSize(TextureId{7, 3}), glm::ivec2(0));
  renderer_->DestroyMesh(reused);
  renderer_->DestroyMaterial(m);
}

TEST_F(RendererTest, UpdatedMeshDrawsItsNewTriangles) {
  const MeshId rail = renderer_->CreateMesh(MeshBuilder::Quad(1, 1));
  const MaterialId m = renderer_->CreateMaterial(MaterialDesc{});
  // The handle stays the same while the geometry behind it is replaced, so what already refers to
  // the mesh need not change.
  ASSERT_TRUE(renderer_->UpdateMesh(rail, MeshBuilder::Plane(1, 1, 4)));
  Draw(Frame({0, 5, 5}), [&] { renderer_->Submit(rail, m, glm::mat4(1.0f)); });
  // A plane of 4 by 4 cells has 32 triangles, and the sky adds one. The old quad would have given
  // 2 + 1.
  EXPECT_EQ(renderer_->Stats().triangles, 32 + 1);
  // The bounds must follow the new geometry too: the quad stood upright and reached 0.5 in y and 0
  // in z, the plane lies flat and has them the other way round.
  EXPECT_EQ(renderer_->MeshBounds(rail).max, glm::vec3(0.5f, 0, 0.5f));
  renderer_->DestroyMesh(rail);
  renderer_->DestroyMaterial(m);
}

TEST_F(RendererTest, BadTextureInputGivesAnErrorNamingIt) {
  std::string error;
  EXPECT_TRUE(renderer_->LoadTexture("/no/such/sprite.png", error).IsNull());
  EXPECT_NE(error.find("/no/such/sprite.png"), std::string::npos) << error;
  const std::string notPng = testing::TempDir() + "render_not_a_png.png";
  std::FILE* file = std::fopen(notPng.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("this is text", file);
  std::fclose(file);
  // Cleared so that the text checked next can only come from the second load.
  error.clear();
  EXPECT_TRUE(renderer_->LoadTexture(notPng, error).IsNull());
  EXPECT_NE(error.find(notPng), std::string::npos) << error;
  const std::uint8_t three[3] = {1, 2, 3};
  // One pixel needs four bytes, so three are refused and the result is a null handle.
  EXPECT_TRUE(renderer_->CreateTexture(1, 1, three).IsNull());
  std::filesystem::remove(notPng);
}

TEST_F(RendererTest, ScreenshotRoundTripsThroughPng) {
  FrameSettings f = Frame();
  Draw(f, [&] { renderer_->Submit2D(Quad2D::FromRect({{0, 0}, {20, 20}}, {1, 0, 1, 1})); });
  // SavePng below works on this same frame, since nothing is drawn in between.
  const RgbaImage frame = renderer_->ReadPixels();
  const std::string path = testing::TempDir() + "render_roundtrip.png";
  std::string error;
  ASSERT_TRUE(renderer_->SavePng(path, error)) << error;
  RgbaImage back;
  ASSERT_TRUE(ImageFile::Load(path, back, error)) << error;
  EXPECT_EQ(back.width, kWidth);
  EXPECT_EQ(back.height, kHeight);
  // PNG loses nothing, so the pixels must match byte for byte and need no tolerance.
  EXPECT_EQ(back.pixels, frame.pixels);
  ExpectColor(glm::ivec4(back.At(5, 5)), {255, 0, 255, 255}, 0);  // top-down: the quad is at the top
  std::filesystem::remove(path);

  error.clear();
  // A path that cannot be written must be reported with its name, since the caller gets no picture
  // to look at.
  EXPECT_FALSE(renderer_->SavePng("/no/such/dir/shot.png", error));
  EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
