#pragma once
// Turns its object about an axis at a steady speed on the game clock: a pause (time scale 0)
// stops it, a faster clock turns it faster. The smallest useful behaviour: two designer fields,
// a content check and an Update.
#include <glm/glm.hpp>

#include <string>

#include "engine/core/Behaviour.h"

namespace example {

class Spinner : public engine::Behaviour {
  ORVANE_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 90.0f;    // degrees of game time per second; negative turns the other way
  glm::vec3 axis{0.0f, 1.0f, 0.0f};  // in the object's own space; any length but zero

  // The one list of designer fields: it serves loading, template copies and inspection.
  void Reflect(engine::Visitor& v) override {
    v("degreesPerSecond", degreesPerSecond);
    v("axis", axis);
  }
  std::string Validate() const override;
  void Update() override;
};

}  // namespace example
