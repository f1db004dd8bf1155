#pragma once
// Keeps its object at the weighted average position of its sources plus an offset, applied late
// in the frame so it sees where the sources ended up.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

struct ConstraintSource {
  Ref<Object> source;
  float weight = 1.0f;
  void Reflect(Visitor& v) {
    v("source", source);
    v("weight", weight);
  }
};

class PositionConstraint : public Behaviour {
  ORVANE_COMPONENT(PositionConstraint)
 public:
  std::vector<ConstraintSource> sources;
  glm::vec3 translationOffset{0.0f};  // world units, added to the sources' average
  bool constraintActive = true;

  void Reflect(Visitor& v) override {
    v("sources", sources);
    v("translationOffset", translationOffset);
    v("constraintActive", constraintActive);
  }
  void LateUpdate() override { Apply(); }
  // Places the object now; does nothing while inactive or without a live, weighted source.
  void Apply();
};

}  // namespace engine
