#pragma once
// Gives a passenger one of a few looks when it is created: a colour for its clothes and an
// overall size, each picked at random from the designer's lists, so a platform of copies of one
// template is a crowd.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace Orvane {

class PassengerLook final : public engine::Behaviour {
  ORVANE_COMPONENT(PassengerLook)
 public:
  std::vector<engine::Color> colors;  // one is picked for every clothes renderer
  std::vector<float> sizes;           // uniform scales; one is picked
  std::vector<engine::Ref<engine::MeshRenderer>> clothes;

  void Reflect(engine::Visitor& v) override {
    v("colors", colors);
    v("sizes", sizes);
    v("clothes", clothes);
  }
  std::string Validate() const override;

  void Awake() override;
};

}  // namespace Orvane
