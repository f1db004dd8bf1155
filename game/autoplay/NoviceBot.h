#pragma once
// The novice: a bot that plays as a new player does, from what the screen shows and through the
// joystick and taps only (`--autoplay-mode novice`). A few times a second, unevenly, it looks
// (NoviceEyes: the hint and counters on screen, the border arrow, what the camera shows) and
// decides (NoviceMind, which sees that look and nothing else); between looks its finger keeps the
// joystick where it put it, as a person's thumb rests on it. A tap lifts the thumb first and lands
// on the button's middle for a frame.
//
// It logs each change of plan, "[NoviceBot] 12.40 s: mining ore", so a run can be read back.
#include "engine/core/Behaviour.h"
#include "engine/input/Touch.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/NoviceEyes.h"
#include "game/autoplay/NoviceMind.h"
#include "game/autoplay/NoviceView.h"

namespace Orvane {

class NoviceBot final : public engine::Behaviour {
  ORVANE_COMPONENT(NoviceBot)
 public:
  // Apart from the expert's fingers and the input script's.
  static constexpr engine::TouchId kThumb = 0xB072;
  static constexpr engine::TouchId kTapFinger = 0xB073;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const NoviceView& LastLook() const { return view_; }
  const NoviceMind& Mind() const { return mind_; }

 private:
  void Look();
  void Tap(glm::vec2 at);

  NoviceEyes eyes_;
  NoviceMind mind_;
  NoviceView view_;
  NoviceChoice choice_;
  std::string_view logged_;
  double nextLook_ = 0.0;
  AutoplayFinger thumb_{kThumb};
  bool tapping_ = false;
  glm::vec2 tapAt_{0.0f};
};

}  // namespace Orvane
