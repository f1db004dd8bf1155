#pragma once
// Keeps a screen label over a point of the world: each late update the element's pivot is moved
// to where the main camera sees its target (plus an offset, world units). Behind the camera the
// label's texts and images are switched off. Price labels of pay areas stand on it.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Orvane {

class WorldPointLabel : public engine::Behaviour {
  ORVANE_COMPONENT(WorldPointLabel)
 public:
  engine::Ref<engine::Object> target;  // null: the object's parent
  glm::vec3 worldOffset{0.0f, 1.0f, 0.0f};

  void Reflect(engine::Visitor& v) override {
    v("target", target);
    v("worldOffset", worldOffset);
  }

  void LateUpdate() override;

 private:
  void ShowParts(bool shown);
  bool shown_ = true;
};

}  // namespace Orvane
