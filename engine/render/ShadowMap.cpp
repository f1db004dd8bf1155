/*
 * Builds a depth-only framebuffer and computes the matrix that fits a directional light's
 * orthographic view round the near part of the camera's view. Create makes and checks the GL
 * objects, which the instance owns until its destructor. LightViewProjection needs no instance: it
 * takes a sphere from ViewSphere and snaps it to a texel grid, so its size argument has to match
 * the one given to Create.
 */
#include "engine/render/ShadowMap.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Bounding sphere of the view frustum cut at `distance`: its size does not change as the
// camera turns, which keeps the shadow texel size fixed.
void ViewSphere(const FrameSettings& frame, float distance, glm::vec3& centre, float& radius) {
  const glm::mat4 inverseProjection = glm::inverse(frame.projection);
  const glm::mat4 inverseView = glm::inverse(frame.view);
  std::array<glm::vec3, 8> corners{};
  for (int i = 0; i < 8; ++i) {
    glm::vec4 p = inverseProjection * glm::vec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
    glm::vec3 v = glm::vec3(p) / p.w;
    // Scaling the whole vector slides the corner along its ray from the eye: (50, 30, -100) with
    // distance 40 becomes (20, 12, -40).
    if (-v.z > distance) v *= distance / -v.z;  // pull far corners in to the shadow distance
    corners[i] = v;
  }
  glm::vec3 sum(0.0f);
  for (const glm::vec3& c : corners) sum += c;
  const glm::vec3 viewCentre = sum / 8.0f;
  radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - viewCentre));
  // Rounding up to a whole unit absorbs small float noise in the corners, which would otherwise
  // change the texel size between frames.
  radius = std::ceil(radius);
  centre = glm::vec3(inverseView * glm::vec4(viewCentre, 1.0f));
}

}  // namespace

std::unique_ptr<ShadowMap> ShadowMap::Create(int size, std::string& error) {
  GLuint depth = 0, framebuffer = 0;
  glGenTextures(1, &depth);
  glBindTexture(GL_TEXTURE_2D, depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering with compare mode gives 2x2 PCF from each tap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  // There is no colour attachment, so colour drawing and reading are both turned off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depth);
    error = "shadow map: a " + std::to_string(size) + "x" + std::to_string(size) +
            " depth framebuffer is incomplete (status " + std::to_string(status) + ")";
    return nullptr;
  }
  return std::unique_ptr<ShadowMap>(new ShadowMap(framebuffer, depth, size));
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depth_);
}

glm::mat4 ShadowMap::LightViewProjection(const FrameSettings& frame, int size) {
  glm::vec3 centre;
  float radius;
  ViewSphere(frame, frame.shadowDistance, centre, radius);
  const glm::vec3 light = frame.UnitLightDirection();
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light takes
  // +z instead.
  const glm::vec3 up = std::abs(light.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The eye stays at the origin, so under a fixed light the snapping grid below keeps its place in
  // the world while the camera moves.
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), light, up);
  glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  // With radius 64 and size 1024 a texel is 0.125 units, so a c.x of 10.3 snaps down to 10.25.
  const float texel = 2.0f * radius / static_cast<float>(size);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Casters up to two radii towards the light from the sphere still throw shadows into it.
  const glm::mat4 projection =
      glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - 3.0f * radius, -c.z + radius);
  return projection * view;
}

void ShadowMap::BeginPass() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask: were it still off from earlier drawing, the old depths would
  // stay.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
