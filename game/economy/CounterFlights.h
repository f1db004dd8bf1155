#pragma once
// The pieces flying to one currency counter. Each flight is a value tween on the counter's object
// that places the piece every frame between where it started and the world point under the
// counter's icon, at the depth it started at, so the piece keeps heading for the icon while the
// camera moves. A piece is one unit of its currency, held back from the counter while it flies and
// counted in when it lands. Slots are reused, so steady play allocates nothing.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/motion/TweenHandle.h"

namespace Orvane::CoinUI {

class CurrencyHUD;

class CounterFlights {
 public:
  static constexpr float kEndScale = 0.4f;    // of the piece's own scale, on arrival
  static constexpr double kPieceValue = 1.0;  // of its currency, counted in on arrival

  // False, with the piece switched off at once, when there is no camera to aim with.
  bool Start(CurrencyHUD& hud, engine::Object& piece, float time);
  std::size_t Count() const { return busy_; }
  // Ends every flight now, each piece switched off with its scale back (the counter goes away;
  // what it held goes with it).
  void LandAll();

 private:
  struct Flight {
    engine::Ref<engine::Object> piece;
    glm::vec3 start{0.0f};
    glm::vec3 startScale{1.0f};
    float depth = 0.0f;  // distance in front of the camera, kept on the way
    engine::TweenHandle tween;
    bool busy = false;
  };

  std::uint32_t FreeSlot();
  void Move(const CurrencyHUD& hud, std::uint32_t slot, float t);
  void Land(CurrencyHUD& hud, std::uint32_t slot);
  void Release(std::uint32_t slot);

  std::vector<Flight> flights_;
  std::size_t busy_ = 0;
};

}  // namespace Orvane::CoinUI
