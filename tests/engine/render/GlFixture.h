#pragma once
// One hidden window, GLES context and renderer shared by a test suite; on a machine where no
// context can be made the suite's tests skip with the reason, or fail where one is required
// (NoGlContext.h).
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

#include "engine/render/CameraMath.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/NoGlContext.h"
#include "engine/render/Renderer.h"

namespace engine {

class GlFixture : public testing::Test {
 protected:
  static constexpr int kWidth = 180, kHeight = 320;

  static void SetUpTestSuite() {
    GraphicsOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    context_ = GraphicsContext::Create(options, skipReason_);
    if (context_) renderer_ = Renderer::Create(skipReason_);
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    context_.reset();
  }
  void SetUp() override {
    if (!renderer_) ORVANE_NO_GL_CONTEXT(skipReason_);
  }

  // Camera on +Z looking at the origin; no fog, no shadows unless a test turns them on.
  static FrameSettings Frame(const glm::vec3& eye = {0, 0, 5}, const glm::vec3& target = glm::vec3(0)) {
    FrameSettings f;
    f.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    // The cast comes before the division; 180 / 320 in integers would give an aspect of 0.
    f.projection = CameraMath::Perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.1f, 100.0f);
    f.cameraPosition = eye;
    f.viewportSize = {kWidth, kHeight};
    f.fogStart = f.fogEnd = 0.0f;
    f.shadowDistance = 0.0f;
    return f;
  }
  static CameraMath Camera(const FrameSettings& f) { return CameraMath(f.view, f.projection, f.viewportSize); }

  // Fractions are cut off, so screen x 90.7 reads column 90. The point must lie inside the image.
  static glm::ivec4 Pixel(const RgbaImage& image, glm::vec2 screen) {
    return glm::ivec4(image.At(static_cast<int>(screen.x), static_cast<int>(screen.y)));
  }
  // Maps 0..1 to bytes by rounding, so 0.5 becomes 127.5 and then 128. Alpha is fixed at 255,
  // which means the expected pixel is opaque.
  static glm::ivec4 Bytes(const glm::vec3& srgb) { return glm::ivec4(glm::round(glm::vec3(srgb) * 255.0f), 255); }
  static void ExpectColor(const glm::ivec4& actual, const glm::ivec4& expected, int tolerance = 3) {
    EXPECT_LE(glm::abs(actual.r - expected.r), tolerance) << "red " << actual.r << " vs " << expected.r;
    EXPECT_LE(glm::abs(actual.g - expected.g), tolerance) << "green " << actual.g << " vs " << expected.g;
    EXPECT_LE(glm::abs(actual.b - expected.b), tolerance) << "blue " << actual.b << " vs " << expected.b;
    EXPECT_LE(glm::abs(actual.a - expected.a), tolerance) << "alpha " << actual.a << " vs " << expected.a;
  }

  static inline std::unique_ptr<GraphicsContext> context_;
  static inline std::unique_ptr<Renderer> renderer_;
  static inline std::string skipReason_;
};

}  // namespace engine
