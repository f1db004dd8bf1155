#pragma once
// A headless world with its render system, and helpers to place cameras and renderers.
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <memory>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class SceneFixture : public testing::Test {
 protected:
  explicit SceneFixture(float frameDelta = 1.0f / 60.0f)
      : world_(std::make_unique<EngineWorld>(WorldOptions{.seed = 7, .frameDelta = frameDelta})),
        system_(world_->GetSubsystem<RenderSystem>()) {}

  Object* Make(const char* name, const glm::vec3& position = glm::vec3(0.0f)) {
    Object* o = world_->CreateObject(name);
    o->GetTransform().SetPosition(position);
    return o;
  }
  // A camera at `position` looking at `target` (default: down +z from the origin).
  Camera* MakeCamera(const glm::vec3& position = glm::vec3(0.0f), const glm::vec3* target = nullptr) {
    Object* o = Make("Camera", position);
    if (target) o->GetTransform().LookAt(*target);
    return o->AddComponent<Camera>();
  }
  MeshRenderer* MakeBlock(const glm::vec3& position, const Color& color = {0.8f, 0.2f, 0.1f, 1.0f}) {
    auto* r = Make("Block", position)->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveMesh::BevelledBlock;
    r->color = color;
    return r;
  }

  std::unique_ptr<EngineWorld> world_;
  RenderSystem& system_;
};

}  // namespace engine
