#pragma once
// The coin stream: coin particles shot from a point of the screen at this element (the coin
// counter), one particle per unit of the amount. The particle effect is a copy of
// flyingCoinsFXTemplate made under this element when it is created: a RectTransform with a
// ParticleSystem drawn on the canvas by a UiParticles, whose rateOverTime sets how fast coins
// leave and whose startSpeed, with lifeTimeCurve, decides where they end.
//
// A stream turns the emitter towards this element; the particles live lifeTimeCurve(distance)
// seconds (L); emitting v coins takes E = v / rateOverTime seconds. The callback comes L seconds
// after the start, as the first coins arrive, and the last coin is emitted within E. When the last
// particle has run out the effect switches itself off. One stream at a time: a new one clears the
// old one's particles, and the old one's callback, if it had not come yet, runs at once so that
// whatever it was to do is never lost.
#include <glm/glm.hpp>

#include <optional>

#include "engine/core/Ref.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/InlineFunction.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/spine/SingletonBase.h"

namespace Orvane::CoinUI {

class CurrencyUIFlyingCoins : public SingletonBase<CurrencyUIFlyingCoins> {
  ORVANE_COMPONENT(CurrencyUIFlyingCoins)
 public:
  using Callback = engine::InlineFunction<void()>;

  // Seconds a particle lives as a function of the flight distance in canvas units.
  engine::AnimationCurve lifeTimeCurve = engine::AnimationCurve::Linear(0, 0, 1000, 1);
  engine::TemplateRef flyingCoinsFXTemplate;
  // Where the emitter waits before the first stream: canvas units from this element's centre,
  // y down (left of it and below by default).
  glm::vec2 emitterStartPosition{-350.0f, 1000.0f};
  engine::Ref<engine::Canvas> canvas;                      // the enclosing canvas, found when created
  engine::Ref<engine::ParticleSystem> coinVFX;             // the copy's particle system
  engine::Ref<engine::RectTransform> coinEffectTransform;  // the copy's rectangle: the emitter

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // Screen pixels, (0,0) top-left.
  static void PlayAnimationUI(int value, glm::vec2 screenPosition, Callback callback = {});
  // Projected with the main camera; with no position (or one behind the camera) the emitter stays
  // where it is.
  static void PlayAnimationWorld(int value, std::optional<glm::vec3> worldPosition = std::nullopt,
                                 Callback callback = {});

  bool Streaming() const { return streaming_; }
  int Emitted() const { return emitted_; }
  float Lifetime() const { return lifetime_; }
  float EmissionTime() const { return emissionTime_; }

  void Update() override;

 protected:
  bool OnAwake() override;
  void OnDisable() override;

 private:
  static CurrencyUIFlyingCoins* Live();
  void StartStream(int value, std::optional<glm::vec2> screen, Callback callback);
  void Aim();
  void EmitDue();
  void Finish();

  bool streaming_ = false;
  int value_ = 0;
  int emitted_ = 0;
  float elapsed_ = 0.0f;
  float lifetime_ = 0.0f;
  float emissionTime_ = 0.0f;
  long startFrame_ = 0;
  Callback callback_;
};

}  // namespace Orvane::CoinUI
